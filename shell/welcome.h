#pragma once
// What the main window shows while no calendar is open: what to do first, as clickable
// entries ("New calendar", "Open...", and the recent files), instead of an empty grey field.
#include <QStringList>
#include <QWidget>
#include <functional>

class QCommandLinkButton;
class QLabel;
class QVBoxLayout;

namespace orv {

class TWelcomePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TWelcomePanel(QWidget* parent = nullptr);

    // The recent files, newest first; files that no longer exist are listed all the same (the
    // open command says what became of them).
    void SetRecentFiles(const QStringList& paths);

    QCommandLinkButton* NewButton() const { return m_new; }
    QCommandLinkButton* OpenButton() const { return m_open; }
    QList<QCommandLinkButton*> RecentButtons() const { return m_recentButtons; }

    std::function<void()> OnNew;
    std::function<void()> OnOpen;
    std::function<void(const QString& path)> OnOpenRecent;

private:
    QCommandLinkButton* m_new;
    QCommandLinkButton* m_open;
    QLabel* m_recentTitle;
    QVBoxLayout* m_recentLayout;
    QList<QCommandLinkButton*> m_recentButtons;
};

} // namespace orv
