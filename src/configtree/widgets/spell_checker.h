#pragma once
// The spell checker of the designer's text editors: a Hunspell dictionary, the words the user
// added or ignored in this session, and the auto-correct list with its switches. Without a
// dictionary every word counts as correct, so spelling is simply off.

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>

class Hunspell;

struct TSpellOptions {
    bool LiveSpelling = true; // mark unknown words while typing
    bool LiveCorrect = true;  // replace words of the auto-correct list while typing
    std::map<QString, QString> AutoCorrect;

    bool operator==(const TSpellOptions&) const = default;
};

class TSpellChecker : public QObject {
    Q_OBJECT
public:
    // Opens `<affix>.aff` and `<affix>.dic` when both exist; otherwise the checker has no dictionary.
    explicit TSpellChecker(const QString& dictionaryBase, QObject* parent = nullptr);
    ~TSpellChecker() override;

    // The checker the editors share: the first "en_US" dictionary found in the "Dictionaries"
    // folder of the shipped data (beside the program, or its installed share folder), then in the
    // system's Hunspell folder.
    static TSpellChecker& Shared();

    bool HasDictionary() const { return static_cast<bool>(hunspell_); }
    // Unknown words are those the dictionary rejects and the user has neither added nor ignored.
    bool IsKnown(const QString& word) const;
    QStringList Suggestions(const QString& word) const;
    void AddWord(const QString& word);
    void IgnoreWord(const QString& word);

    // The auto-correct replacement of a word, or an empty text.
    QString AutoCorrection(const QString& word) const;
    void AddAutoCorrection(const QString& word, const QString& replacement);

    const TSpellOptions& Options() const { return options_; }
    void SetOptions(const TSpellOptions& options);

signals:
    // Words, switches or the auto-correct list changed: marks are to be drawn again.
    void Changed();

private:
    std::string ToDictionary(const QString& word) const;
    QString FromDictionary(const std::string& word) const;

    std::unique_ptr<Hunspell> hunspell_;
    bool utf8_ = true;
    std::set<QString> ignored_;
    TSpellOptions options_;
};
