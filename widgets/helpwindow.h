#pragma once
// Help pages that ship with the program (HTML in a "help" folder), shown in a window of our
// own at the page for a context number, or at the contents page.
#include <QString>
#include <QWidget>

class QTextBrowser;
class QPushButton;

namespace orv {

// Context numbers of the pages. Dialogs use their own numbers; numbers without a page of their
// own open the contents.
enum THelpContext : int {
    hcContents = 0,
    hcCalendarPage = 1001,
    hcLayouts = 1002,
    hcZoom = 1003,
    hcCellEditing = 1004,
    hcUserTitle = 1005,
    hcDefaultFont = 1006,
    hcWhatsThis = 1007,
    hcAbout = 1008,
    hcRecurringDates = 1009,
    hcPrinting = 1010,
    hcIconTool = 1011,
    hcImportEvents = 1012,
    hcPropertiesLayout = 2100, // to 2108, one for each page of the properties dialog
    hcImageBrowser = 40003,
    hcLabelText = 40004,
    hcLabel3DEffects = 40008,
    hcTextureBrowser = 40012,
    hcSuperTextProperties = 40014,
    hcFloatingCalendar = 40015,
    hcRichTextEditor = 40013,
};

// The page (file name in the help folder, maybe with an anchor) for a context number.
QString HelpPageForContext(int context);
// Every context number with a page of its own.
QList<int> HelpContexts();

// The property naming a widget's help context; F1 on the widget or inside it opens that page.
inline constexpr char kHelpContextProperty[] = "orvHelpContext";

// The folder holding the help pages; the shell sets it at start-up.
void SetHelpFolder(const QString& folder);
QString HelpFolder();

class THelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit THelpWindow(QWidget* parent = nullptr);

    void ShowContext(int context);
    void ShowContents() { ShowContext(hcContents); }
    // The page shown, as a file name relative to the help folder (with its anchor).
    QString CurrentPage() const;
    QTextBrowser* Browser() const { return m_browser; }
    QPushButton* ContentsButton() const { return m_contents; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_placed = false;
    QTextBrowser* m_browser;
    QPushButton* m_contents;
    QPushButton* m_back;
    QPushButton* m_forward;
};

// The one help window of the program, created when first asked for.
THelpWindow* HelpWindow();
// Shows the help window at a context number and brings it to the front.
void ShowHelp(int context);
// Help for where the user is: the nearest context named by the widget or its parents
// (kHelpContextProperty); else the Help button of its dialog, as if clicked; else the contents.
void ShowContextHelp(QWidget* widget);
// F1 anywhere in the program's windows shows the help for the focused widget.
void InstallHelpKey();

} // namespace orv
