#!/usr/bin/env python3
"""The message-box check finds each direct QMessageBox, lets TMessageBox pass, and finds none in
the program's sources."""

import pathlib
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import plain_text_boxes  # noqa: E402

SRC = pathlib.Path(__file__).resolve().parents[2] / "src"


def check(text):
    with tempfile.TemporaryDirectory() as src:
        path = pathlib.Path(src, "composer/widgets/x.cpp")
        path.parent.mkdir(parents=True)
        path.write_text(text)
        return plain_text_boxes.violations(src)


class PlainTextBoxes(unittest.TestCase):
    def test_direct_boxes_are_found(self):
        for text in [
            'QMessageBox::warning(this, title, text);\n',
            'if (QMessageBox::question(this, t, q) == QMessageBox::Yes)\n',
            'QMessageBox box(QMessageBox::Warning, t, text, QMessageBox::Ok, this);\n',
            'QMessageBox box{QMessageBox::Warning, t, text};\n',
            'auto* box = new QMessageBox(QMessageBox::Warning, t, text);\n',
        ]:
            with self.subTest(text=text):
                self.assertEqual(len(check(text)), 1)

    def test_plain_text_boxes_pass(self):
        self.assertEqual(check('TMessageBox box(QMessageBox::Warning, t, text, QMessageBox::Ok, this);\n'
                               'ShowMessageBox(this, QMessageBox::Warning, text);\n'
                               'auto* box = new TMessageBox(QMessageBox::Warning, t, text);\n'
                               'qobject_cast<QMessageBox*>(widget);\n'), [])

    def test_the_program_shows_every_box_as_plain_text(self):
        self.assertEqual(plain_text_boxes.violations(SRC), [])


if __name__ == "__main__":
    unittest.main()
