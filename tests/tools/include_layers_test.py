#!/usr/bin/env python3
"""The layer check finds each kind of wrong #include, and lets the permitted ones pass, by the
layering that the project's build declares."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import include_layers  # noqa: E402

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"


def check(files, build=False):
    """Runs the check over a src/ folder holding `files` (path below src/ -> text), by the layers
    of the project's build, or with `build` by those of the CMakeLists.txt among the files."""
    with tempfile.TemporaryDirectory() as src:
        for relative, text in files.items():
            path = pathlib.Path(src, relative)
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        if build:
            return include_layers.violations(src)
        return include_layers.violations(src, include_layers.read_layers(SRC))


class IncludeLayers(unittest.TestCase):
    def test_wrong_includes_are_found(self):
        cases = [
            # a layer beside, not below
            ("letter_engine/wrap_engine.cpp", '#include "settings_file/colors.h"\n', "from settings_file"),
            # a layer above
            ("support/line_ends.cpp", '#include "composer/data_files.h"\n', "from composer"),
            # Qt in a Qt-free folder, by class header and by module header
            ("options/color_palette.cpp", "#include <QColor>\n", "Qt <QColor>"),
            ("letter_engine/perl_regex.h", "#include <QtCore/QString>\n", "Qt <QtCore/QString>"),
            # a widget header in a Qt-free folder, even of its own subsystem
            ("settings_file/font_value.cpp", '#include "settings_file/widgets/window_placement.h"\n',
             "from settings_file/widgets"),
            # the main window from the options dialog, which it owns
            ("options/widgets/options_form.cpp", '#include "composer/widgets/main_form.h"\n',
             "from composer/widgets"),
            # the program's own files from a library
            ("composer/widgets/main_form.cpp", '#include "app/startup_hooks.h"\n', "from quillmix"),
            # the top layer from a library below it
            ("composer/widgets/main_form.cpp", '#include "app/application.h"\n', "from app"),
            # state in the main window for anyone to write
            ("composer/widgets/main_form.h", "class TMainForm : public QMainWindow {\n    Q_OBJECT\npublic:\n"
             "    void Show();\n    std::function<bool(int)> Opener;\nprivate:\n    int kept_ = 0;\n};\n",
             "public data member 'Opener'"),
            # the session's state for the window to write
            ("composer/composer_session.h", "class TComposerSession {\npublic:\n    struct TLayout {\n"
             "        int entries = 0;\n    };\n    bool Ready() const;\n    std::string OutputTarget;\n};\n",
             "public data member 'OutputTarget'"),
            # a folder the table does not know
            ("newthing/x.cpp", "", "no place in the layer table"),
            # a header named without its folder
            ("composer/data_files.cpp", '#include "data_files.h"\n', "without its folder"),
        ]
        for relative, text, message in cases:
            with self.subTest(relative=relative, text=text):
                found = check({relative: text})
                self.assertEqual(len(found), 1, found)
                self.assertIn(relative, found[0])
                self.assertIn(message, found[0])

    def test_permitted_includes_pass(self):
        self.assertEqual(check({
            "platform/encoding.cpp": "#include <string>\n#include <vector>\n",
            "letter_engine/template_engine.cpp": '#include "letter_engine/wrap_engine.h"\n'
                                                 '#include "configtree/tree_node.h"\n'
                                                 '#include "platform/encoding.h"\n',
            "options/widgets/qt_color.h": '#include "settings_file/colors.h"\n#include <QColor>\n',
            "composer/widgets/main_form.cpp": '#include "options/widgets/options_form.h"\n'
                                              '#include "quillmix_version.h"\n',
            "composer/widgets/main_form.h": "class TMainForm : public QMainWindow {\n    Q_OBJECT\npublic:\n"
                                            "    bool Ready() const { return x_; }\n"
                                            "    static constexpr int kLimit = 3;\nprivate:\n    bool x_ = false;\n};\n",
            "app/main.cpp": '#include "composer/widgets/main_form.h"\n#include "app/startup_hooks.h"\n'
                            '#include "app/application.h"\n',
        }), [])

    def test_the_layers_are_the_libraries_dependencies(self):
        found = check({
            "CMakeLists.txt": "# a comment naming quillmix_library(qm_x DIR x)\n"
                              "quillmix_library(qm_low  DIR low  DEPS Qt6::Core)\n"
                              "quillmix_library(qm_high DIR high QT EXCLUDE main.cpp\n"
                              "                 DEPS qm_low PkgConfig::PCRE2)\n"
                              "quillmix_library(qm_side DIR side)\n",
            "high/CMakeLists.txt": "add_executable(prog main.cpp)\n"
                                   "add_executable(tool EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/t.cpp)\n"
                                   "target_link_libraries(prog PRIVATE qm_high)\n",
            "low/a.cpp": '#include <QString>\n#include "high/b.h"\n',
            "high/b.h": '#include <QString>\n#include "low/a.h"\n#include "side/c.h"\n',
            "high/main.cpp": '#include "high/b.h"\n',
            "side/c.cpp": '#include "high/main.cpp"\n',
            "none/d.cpp": "",
        }, build=True)
        self.assertEqual(found, [
            "high/b.h: includes \"side/c.h\" from side, not below high",
            "low/a.cpp: includes Qt <QString> in a Qt-free folder",
            "low/a.cpp: includes \"high/b.h\" from high, not below low",
            "none/d.cpp: folder 'none' has no place in the layer table",
            "side/c.cpp: includes \"high/main.cpp\" from prog, not below side",
        ])

    def test_the_project_keeps_its_layers(self):
        self.assertEqual(include_layers.violations(SRC), [])


if __name__ == "__main__":
    unittest.main()
