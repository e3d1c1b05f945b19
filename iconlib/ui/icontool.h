#pragma once
// The icon tool: a small floating window ("Icons") over the main window that lists the icons of
// one icon library. Its "File" menu offers the libraries that come with the program, the bonus
// sets of the "BonusIcons" folder and any other icon file. Icons are dragged from it onto day
// cells (the main window takes the drop).
//
// While a modal window that is not its own is open (a dialog, a message box), the tool is
// hidden, and the main window shows it again afterwards when it is wanted.
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace orv {

class TIconListBox;

class TFloatingPalette : public QWidget
{
    Q_OBJECT
public:
    // The client area below the menu.
    static constexpr int kClientSide = 140;

    explicit TFloatingPalette(QWidget* mainWindow);
    ~TFloatingPalette() override;

    TIconListBox& IconListBox() { return *m_list; }
    // The library the list shows.
    QString FileName() const;

    // Checks the menu item of the library at `path` and makes sure a library with icons is
    // shown: the file when it exists, else the one shown before, else Misc1.icl.
    void ShowIconLibrary(const QString& path);

    // The full name of a library that comes with the program (found in the program folder or
    // the installed data, in any case of its name).
    static QString LibraryPath(const QString& fileName);
    static QString BonusFolder();

    // Hidden while modal windows of others are open (counted), and told when the last closed.
    bool Suspended() const { return m_suspended > 0; }
    void Suspend();
    void Resume();

    // Events for the owner: the window was hidden or shown (the main window's button follows
    // it); a suspension ended.
    std::function<void()> VisibilityChangedEvent;
    // The user closed the window (its title bar's close button): the tool is no longer wanted.
    std::function<void()> ClosedEvent;
    std::function<void()> ResumedEvent;
    // Dialogs, replaced by tests: the open dialog (start folder, filter, preselected filter;
    // empty when cancelled) and an information message.
    std::function<QString(const QString& folder, const QString& filter, const QString& selected)>
        AskFileName;
    std::function<void(const QString& text)> AskInfo;

    // The menu items, in menu order.
    QAction* ActivitiesItem() const { return m_items[0]; }
    QAction* EventsItem() const { return m_items[1]; }
    QAction* HolidaysItem() const { return m_items[2]; }
    QAction* Misc1Item() const { return m_items[3]; }
    QAction* Misc2Item() const { return m_items[4]; }
    QAction* BonusItem() const { return m_bonus; }
    QAction* OtherItem() const { return m_other; }
    const QList<QAction*>& BonusSetItems() const { return m_bonusItems; }

    // The open dialog's filter and its preselected entry.
    static QString OtherFilter();
    static QString OtherSelectedFilter();

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildMenu();
    void addBonusSets();
    void chooseOther();
    void showLibraryItem(const QString& fileName);
    void checkItemsFor(const QString& path);
    void restorePlacement();
    QString askFileName();

    QMenuBar* m_menuBar = nullptr;
    TIconListBox* m_list = nullptr;
    QMenu* m_file = nullptr;
    QList<QAction*> m_items;
    QAction* m_bonus = nullptr;
    QMenu* m_bonusMenu = nullptr;
    QList<QAction*> m_bonusItems;
    QAction* m_other = nullptr;
    bool m_placed = false;
    int m_suspended = 0;
    QSet<QWidget*> m_modals;
};

// Hides the icon tool for as long as it lives (around a long modal operation that shows no
// modal window of its own); the tool comes back afterwards when it is wanted. Modal dialogs and
// message boxes need no scope: the tool hides for them by itself.
class IconToolHiddenScope
{
public:
    IconToolHiddenScope();
    ~IconToolHiddenScope();
    IconToolHiddenScope(const IconToolHiddenScope&) = delete;
    IconToolHiddenScope& operator=(const IconToolHiddenScope&) = delete;

private:
    QPointer<TFloatingPalette> m_tool;
};

} // namespace orv
