#pragma once
// The symbol picker ("Symbol Selector"): a sorted list of the installed symbol fonts and the
// 224 characters with codes 32 to 255 of the chosen one. A font counts as a symbol font when
// the font database lists the symbol writing system for it (fontconfig says so of fonts whose
// characters sit in the symbol code page rather than in a script's letters).
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QListWidget;
class QPushButton;

namespace orv {

class TSuperTextGetSymbol : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kFirstCode = 32;
    static constexpr int kLastCode = 255;

    // `fonts`: the symbol fonts to offer (InstalledSymbolFonts() in use).
    explicit TSuperTextGetSymbol(const QStringList& fonts, QWidget* parent = nullptr);

    // The installed symbol fonts, sorted.
    static QStringList InstalledSymbolFonts();
    // Family names as a font is stored by name: without the foundry the font database adds
    // when several foundries make a family ("Standard Symbols PS [urw]"), each family once,
    // sorted without regard to case.
    static QStringList FamilyNames(const QStringList& families);
    // The font list is replaceable for tests.
    static std::function<QStringList()> SymbolFonts;
    // Shows "No Symbol fonts installed"; tests replace it.
    static std::function<void(QWidget* parent)> ShowNoSymbolFonts;

    QString ChosenSymbol() const { return m_chosenSymbol; }
    QString ChosenFont() const { return m_chosenFont; }
    // The font the characters are shown in.
    QString CharacterFont() const;

    QComboBox* FontList() const { return m_fontList; }
    QListWidget* CharacterList() const { return m_characters; }
    QPushButton* OkButton() const { return m_ok; }

    // Chooses a font of the list as the user would.
    void ChooseFont(int index);
    // "Ok" and a double-click: ends with OK when a font or a symbol was chosen.
    void OkClicked();

    // Runs the picker; with no symbol font it says so and gives false without showing it.
    // On OK: the character and the character list's font.
    static bool Execute(QWidget* parent, QString& symbol, QString& fontName);

protected:
    bool event(QEvent* event) override;

private:
    QString m_chosenSymbol;
    QString m_chosenFont;
    QComboBox* m_fontList;
    QListWidget* m_characters;
    QPushButton* m_ok;
    QPushButton* m_cancel;
};

} // namespace orv
