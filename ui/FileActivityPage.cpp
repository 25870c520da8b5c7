/*
 * Builds the work-folder card and repaints its two labels from the tracker whenever the folder or
 * its status changes. The Choose folder button hands straight to the tracker, and the new folder
 * only appears once the tracker announces it.
 */
#include "ui/FileActivityPage.h"

#include "recording/Tracker.h"
#include "ui/Card.h"
#include "ui/DeferredRefresh.h"
#include "ui/Text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

FileActivityPage::FileActivityPage(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(u"Work folder"_s, u"folder"_s, this);
    m_folder = Text::label(Text::Style::Body, {}, card);
    m_folder->setObjectName(u"fileActivity.folder"_s);
    m_folder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_status = Text::label(Text::Style::Caption, {}, card);
    m_status->setObjectName(u"fileActivity.status"_s);
    card->body()->addWidget(m_folder);
    card->body()->addWidget(m_status);
    card->body()->addWidget(Text::label(
        Text::Style::Caption, u"Folder changes do not identify the app or prove that work was completed."_s, card));
    auto *choose = new QPushButton(u"Choose folder"_s, card);
    choose->setObjectName(u"fileActivity.chooseFolder"_s);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(choose);
    buttons->addStretch();
    card->body()->addLayout(buttons);
    layout->addWidget(card);
    layout->addStretch();

    Tracker &tracker = m_context.tracker;
    connect(choose, &QPushButton::clicked, &tracker, &Tracker::chooseFolder);
    // If both signals fire in the same turn, the page still renders once.
    for (auto changed : {&Tracker::watchFolderChanged, &Tracker::folderStatusChanged})
        connect(&tracker, changed, m_refresh, &DeferredRefresh::request);
}

void FileActivityPage::render()
{
    const Tracker &tracker = m_context.tracker;
    // An empty folder path shows a placeholder instead of a blank label.
    m_folder->setText(tracker.watchFolder().isEmpty() ? u"No work folder selected"_s : tracker.watchFolder());
    m_status->setText(tracker.folderStatus());
}
