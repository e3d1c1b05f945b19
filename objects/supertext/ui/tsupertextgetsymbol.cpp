/*
 * Builds and runs the symbol picker. Execute gets the font list through the replaceable
 * SymbolFonts hook. If that list is empty, it shows a message and returns false. Otherwise it runs
 * the dialog modally. The constructor fills the font box and a wrapping grid of the characters
 * with codes 32 to 255. It then shows that grid in a preselected font. Picking a character stores
 * its Windows-1252 form in m_chosenSymbol. Choosing a font in the box re-fonts the grid and stores
 * the name in m_chosenFont. On OK, Execute reports the symbol and the grid's font family.
 */
#include "objects/supertext/ui/tsupertextgetsymbol.h"

#include "core/win1252.h"

#include "objects/label/ui/dialogplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace orv {

// Default hook asks the font database; tests can swap in a fixed list.
std::function<QStringList()> TSuperTextGetSymbol::SymbolFonts = [] {
    return InstalledSymbolFonts();
};
std::function<void(QWidget* parent)> TSuperTextGetSymbol::ShowNoSymbolFonts = [](QWidget* parent) {
    QMessageBox::information(parent, QApplication::applicationName(),
                             QStringLiteral("No Symbol fonts installed"));
};

namespace {

constexpr int kColumns = 15;
constexpr int kCharacterPoints = 18;

} // namespace

// A family counts only when the font database lists the symbol writing system for it and it is not
// a private family; the result then goes through FamilyNames for cleanup and sorting.
QStringList TSuperTextGetSymbol::InstalledSymbolFonts()
{
    QStringList fonts;
    for (const QString& family : QFontDatabase::families())
        if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol) &&
            !QFontDatabase::isPrivateFamily(family))
            fonts << family;
    return FamilyNames(fonts);
}

QStringList TSuperTextGetSymbol::FamilyNames(const QStringList& families)
{
    // Strips a trailing bracketed suffix and the spaces before it, so "Standard Symbols PS [urw]"
    // becomes "Standard Symbols PS".
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    QStringList names;
    for (QString family : families) {
        family.remove(foundry);
        // Names left empty by the strip are dropped. Duplicates are compared without regard to
        // case, so only the first spelling is kept.
        if (!family.isEmpty() && !names.contains(family, Qt::CaseInsensitive))
            names << family;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return names;
}

TSuperTextGetSymbol::TSuperTextGetSymbol(const QStringList& fonts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Symbol Selector"));
    resize(530, 371);

    m_fontList = new QComboBox(this);
    m_fontList->setToolTip(QStringLiteral("Select a symbol font set"));
    m_fontList->addItems(fonts);
    auto* fontLabel = new QLabel(QStringLiteral("&Font"), this);
    fontLabel->setBuddy(m_fontList);
    // activated fires only on a user choice, so the setCurrentIndex in this constructor does not
    // set m_chosenFont.
    connect(m_fontList, &QComboBox::activated, this, [this](int i) { ChooseFont(i); });

    // One entry per character, in code order, in rows of 15 columns.
    m_characters = new QListWidget(this);
    m_characters->setViewMode(QListView::IconMode);
    m_characters->setFlow(QListView::LeftToRight);
    m_characters->setWrapping(true);
    m_characters->setResizeMode(QListView::Adjust);
    m_characters->setMovement(QListView::Static);
    m_characters->setUniformItemSizes(true);
    // 224 items, codes 32 to 255; the shown text is the raw code point, the stored data its
    // Windows-1252 character.
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        auto* item = new QListWidgetItem(QString(QChar(code)), m_characters);
        item->setTextAlignment(Qt::AlignCenter);
        // The symbol is kept as the character its code is in Windows-1252, so that documents
        // store it as that one byte (128..159 are not Latin-1).
        item->setData(Qt::UserRole, QString(QChar(Win1252Char(static_cast<unsigned char>(code)))));
    }
    // A null item, as when the current item goes away, keeps the previous symbol.
    connect(m_characters, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item)
            m_chosenSymbol = item->data(Qt::UserRole).toString();
    });
    connect(m_characters, &QListWidget::itemDoubleClicked, this, [this] { OkClicked(); });

    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    m_ok->setToolTip(QStringLiteral("Copy the selected symbol to the label"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    connect(m_ok, &QPushButton::clicked, this, [this] { OkClicked(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(fontLabel);
    top->addWidget(m_fontList, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(m_characters, 1);
    all->addLayout(buttons);

    // The first font, or the first whose name says it is a Wingdings font.
    int preselect = fonts.isEmpty() ? -1 : 0;
    for (int i = 0; i < fonts.size(); ++i)
        if (fonts[i].toUpper().contains(QLatin1String("WINGDING"))) {
            preselect = i;
            break;
        }
    m_fontList->setCurrentIndex(preselect);
    QFont shown(preselect >= 0 ? fonts[preselect] : QString());
    shown.setPointSize(kCharacterPoints);
    m_characters->setFont(shown);
    // The cell size is the larger of font height plus 6 and a fifteenth of the width less 40. With
    // width 530 the second term is 490 / 15 = 32, so a 28-pixel-high font gives 34-pixel cells.
    const int cell = std::max(QFontMetrics(shown).height() + 6, (width() - 40) / kColumns);
    m_characters->setGridSize(QSize(cell, cell));
    // Selecting row 0 fires currentItemChanged, so the space character is the chosen symbol until
    // the user picks another, and OK can accept at once.
    m_characters->setCurrentRow(0);
    CenterOverParent(this);
}

bool TSuperTextGetSymbol::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // Re-reading the current item on each activation keeps m_chosenSymbol in step with the
        // list.
        if (const QListWidgetItem* item = m_characters->currentItem())
            m_chosenSymbol = item->data(Qt::UserRole).toString();
        QApplication::restoreOverrideCursor();
    }
    return QDialog::event(event);
}

QString TSuperTextGetSymbol::CharacterFont() const
{
    // Unlike ChosenFont, which stays empty until the user picks from the box, this reports the
    // preselected font too.
    return m_characters->font().family();
}

void TSuperTextGetSymbol::ChooseFont(int index)
{
    // Indexes outside the box, including -1, are ignored.
    if (index < 0 || index >= m_fontList->count())
        return;
    m_fontList->setCurrentIndex(index);
    QFont f = m_characters->font();
    f.setFamily(m_fontList->itemText(index));
    m_characters->setFont(f);
    m_chosenFont = m_fontList->itemText(index);
}

void TSuperTextGetSymbol::OkClicked()
{
    // Because row 0 is selected in the constructor, m_chosenSymbol is normally set, so this
    // usually accepts.
    if (!m_chosenFont.isEmpty() || !m_chosenSymbol.isEmpty())
        accept();
}

bool TSuperTextGetSymbol::Execute(QWidget* parent, QString& symbol, QString& fontName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A null hook is treated like an empty list.
    const QStringList fonts = SymbolFonts ? SymbolFonts() : QStringList();
    QApplication::restoreOverrideCursor();
    if (fonts.isEmpty()) {
        if (ShowNoSymbolFonts)
            ShowNoSymbolFonts(parent);
        return false;
    }
    TSuperTextGetSymbol picker(fonts, parent);
    if (picker.exec() != QDialog::Accepted)
        return false;
    symbol = picker.ChosenSymbol();
    // CharacterFont rather than ChosenFont, so the font the symbol was shown in is reported even
    // if the user never touched the font box.
    fontName = picker.CharacterFont();
    return true;
}

} // namespace orv
