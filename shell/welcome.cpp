/*
 * Builds the start panel: a large title, a wrapped introduction, two command-link buttons and a
 * column of recent-file buttons, centred at no more than 560 pixels wide. Clicks do no work of
 * their own: they call the OnNew, OnOpen and OnOpenRecent callbacks the owner assigns, and a click
 * does nothing while its callback is unset. SetRecentFiles rebuilds the recent entries inside a
 * layout made once here.
 */
#include "shell/welcome.h"

#include <QCommandLinkButton>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace orv {

TWelcomePanel::TWelcomePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("WelcomePanel"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);

    auto* title = new QLabel(QStringLiteral("Orvanel"));
    QFont big = title->font();
    // The title gets twice the label's default size, so 9 pt becomes 18 pt.
    big.setPointSizeF(big.pointSizeF() * 2.0);
    big.setBold(true);
    title->setFont(big);
    auto* intro = new QLabel(
        QStringLiteral("Design a calendar page: pick a month and a layout, write notes into the "
                       "days, place text and pictures anywhere, then print or save it."));
    intro->setWordWrap(true);

    m_new = new QCommandLinkButton(QStringLiteral("New calendar"),
                                   QStringLiteral("Choose the month, the layout and the look"));
    m_new->setObjectName(QStringLiteral("WelcomeNew"));
    m_open = new QCommandLinkButton(QStringLiteral("Open..."),
                                    QStringLiteral("Open a calendar file (*.QVF)"));
    m_open->setObjectName(QStringLiteral("WelcomeOpen"));
    // OnNew is read at click time, so a callback assigned after construction still takes effect.
    connect(m_new, &QAbstractButton::clicked, this, [this] {
        if (OnNew)
            OnNew();
    });
    connect(m_open, &QAbstractButton::clicked, this, [this] {
        if (OnOpen)
            OnOpen();
    });

    m_recentTitle = new QLabel(QStringLiteral("Recent calendars"));
    QFont bold = m_recentTitle->font();
    bold.setBold(true);
    m_recentTitle->setFont(bold);
    m_recentLayout = new QVBoxLayout;
    m_recentLayout->setSpacing(0);

    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(intro);
    column->addSpacing(12);
    column->addWidget(m_new);
    column->addWidget(m_open);
    column->addSpacing(12);
    column->addWidget(m_recentTitle);
    column->addLayout(m_recentLayout);
    column->addStretch();

    // The entries keep a readable width in the middle of a wide window.
    auto* content = new QWidget;
    content->setLayout(column);
    content->setMaximumWidth(560);
    auto* outer = new QHBoxLayout(this);
    outer->addStretch(1);
    outer->addWidget(content, 3);
    outer->addStretch(1);
    outer->setContentsMargins(24, 32, 24, 24);

    // Starting with an empty list hides the "Recent calendars" heading until the owner supplies
    // files.
    SetRecentFiles({});
}

void TWelcomePanel::SetRecentFiles(const QStringList& paths)
{
    // Later, not now: the list is renewed from inside the click of one of its own entries.
    for (QCommandLinkButton* old : std::as_const(m_recentButtons)) {
        // Taking the entry out of the layout and hiding it at once frees its space now, even
        // though the widget itself lives on until its deferred deletion.
        m_recentLayout->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    m_recentButtons.clear();
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // The file name is the entry's title and its folder, with the platform's separators, is
        // the description line.
        auto* b = new QCommandLinkButton(info.fileName(), QDir::toNativeSeparators(info.path()));
        b->setToolTip(QDir::toNativeSeparators(path));
        // The path is captured by value, so each entry opens its own file even after the list is
        // rebuilt.
        connect(b, &QAbstractButton::clicked, this, [this, path] {
            if (OnOpenRecent)
                OnOpenRecent(path);
        });
        m_recentLayout->addWidget(b);
        m_recentButtons.append(b);
    }
    m_recentTitle->setVisible(!paths.isEmpty());
}

} // namespace orv
