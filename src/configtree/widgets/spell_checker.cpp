/*
 * Wraps a Hunspell dictionary behind Qt strings and keeps per-session state beside it: the set of
 * ignored words and the options with their auto-correct map. The constructor loads the dictionary
 * only when both of its files exist, and it records whether the dictionary's encoding is UTF-8.
 * The two conversion helpers use that flag for every word passed to or read back from Hunspell.
 * Shared builds one checker on first use from the first dictionary found, and changes to words or
 * options emit Changed so that attached highlighters draw their marks again.
 */
#include "configtree/widgets/spell_checker.h"

#include "support/app_directory.h"
#include "support/shipped_data.h"
#include "support/widgets/file_name_boundary.h"

#include <hunspell/hunspell.hxx>

#include <QFileInfo>

namespace {

bool DictionaryExists(const QString& base)
{
    // Both files are required; with either one missing, the checker runs without a dictionary.
    return QFileInfo(base + QStringLiteral(".aff")).isFile() && QFileInfo(base + QStringLiteral(".dic")).isFile();
}

QString FindDictionary()
{
    std::string programFolder;
    const QString dataFolder = FileNameToQString(ShippedDataFolder(ZB_GetAppDirectory(programFolder)));
    const QString candidates[] = {dataFolder + QStringLiteral("Dictionaries/en_US"),
                                  QStringLiteral("/usr/share/hunspell/en_US")};
    // Earlier candidates win, so the shipped folder is tried before the system one; with neither,
    // the empty result leaves the shared checker without a dictionary.
    for (const QString& base : candidates)
        if (DictionaryExists(base))
            return base;
    return {};
}

// A small start for the auto-correct list; the user edits it in the options dialog.
TSpellOptions DefaultOptions()
{
    TSpellOptions options;
    options.AutoCorrect = {{QStringLiteral("teh"), QStringLiteral("the")},
                           {QStringLiteral("adn"), QStringLiteral("and")},
                           {QStringLiteral("recieve"), QStringLiteral("receive")},
                           {QStringLiteral("seperate"), QStringLiteral("separate")},
                           {QStringLiteral("sincerly"), QStringLiteral("sincerely")}};
    return options;
}

} // namespace

TSpellChecker::TSpellChecker(const QString& dictionaryBase, QObject* parent)
    : QObject(parent), options_(DefaultOptions())
{
    if (dictionaryBase.isEmpty() || !DictionaryExists(dictionaryBase))
        return;
    const std::string aff = QStringToFileName(dictionaryBase + QStringLiteral(".aff"));
    const std::string dic = QStringToFileName(dictionaryBase + QStringLiteral(".dic"));
    hunspell_ = std::make_unique<Hunspell>(aff.c_str(), dic.c_str());
    // Any encoding name other than UTF-8, compared ignoring case, switches ToDictionary and
    // FromDictionary to Latin-1.
    utf8_ = QString::fromStdString(hunspell_->get_dict_encoding()).compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) == 0;
}

TSpellChecker::~TSpellChecker() = default;

TSpellChecker& TSpellChecker::Shared()
{
    // Being a function-local static, it is built on the first call, and the dictionary search runs
    // only once.
    static TSpellChecker checker(FindDictionary());
    return checker;
}

// Dictionaries other than UTF-8 ones are taken as Latin-1, the code page of the old ones.
std::string TSpellChecker::ToDictionary(const QString& word) const
{
    return utf8_ ? word.toStdString() : word.toLatin1().toStdString();
}

QString TSpellChecker::FromDictionary(const std::string& word) const
{
    return utf8_ ? QString::fromStdString(word) : QString::fromLatin1(word.data(), static_cast<qsizetype>(word.size()));
}

bool TSpellChecker::IsKnown(const QString& word) const
{
    // Without a dictionary every word passes, and ignored words are accepted before Hunspell is
    // asked.
    if (!hunspell_ || ignored_.count(word))
        return true;
    return hunspell_->spell(ToDictionary(word));
}

QStringList TSpellChecker::Suggestions(const QString& word) const
{
    QStringList result;
    if (!hunspell_)
        return result;
    for (const std::string& suggestion : hunspell_->suggest(ToDictionary(word)))
        result << FromDictionary(suggestion);
    return result;
}

void TSpellChecker::AddWord(const QString& word)
{
    if (hunspell_)
        hunspell_->add(ToDictionary(word));
    emit Changed();
}

void TSpellChecker::IgnoreWord(const QString& word)
{
    ignored_.insert(word);
    emit Changed();
}

QString TSpellChecker::AutoCorrection(const QString& word) const
{
    const auto found = options_.AutoCorrect.find(word);
    return found == options_.AutoCorrect.end() ? QString() : found->second;
}

void TSpellChecker::AddAutoCorrection(const QString& word, const QString& replacement)
{
    options_.AutoCorrect[word] = replacement;
    emit Changed();
}

void TSpellChecker::SetOptions(const TSpellOptions& options)
{
    // Equal options emit nothing, so storing unchanged settings does not redraw every highlighted
    // document.
    if (options == options_)
        return;
    options_ = options;
    emit Changed();
}
