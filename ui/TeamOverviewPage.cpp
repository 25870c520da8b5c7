#include "ui/TeamOverviewPage.h"

#include "platform/Platform.h"
#include "recording/Tracker.h"
#include "recording/UserCharacters.h"
#include "reports/Reports.h"
#include "ui/Card.h"
#include "ui/DeferredRefresh.h"
#include "ui/RemoteAdminView.h"
#include "ui/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype staffNameLimit = 120;

} // namespace

TeamOverviewPage::TeamOverviewPage(DashboardContext context, QWidget *parent)
    : QWidget(parent), m_context(context), m_refresh(new DeferredRefresh(this, [this] { render(); }))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);

    auto *label = new Card(u"This Mac · staff label"_s, u"desktopcomputer"_s, this);
    // Named above the field too: once it holds a name its placeholder is gone.
    label->body()->addWidget(Text::label(Text::Style::Body, u"Staff member assigned to this Mac"_s, label));
    m_staffName = new QLineEdit(label);
    m_staffName->setObjectName(u"team.staffName"_s);
    m_staffName->setPlaceholderText(u"Staff member assigned to this Mac"_s);
    label->body()->addWidget(m_staffName);
    label->body()->addWidget(Text::label(Text::Style::Caption,
                                         u"Admin-assigned local label for new activity. It is not a staff login, and "
                                         "earlier samples stay unchanged."_s,
                                         label));
    m_today = Text::label(Text::Style::Body, {}, label);
    m_today->setObjectName(u"team.today"_s);
    label->body()->addWidget(m_today);
    layout->addWidget(label);

    auto *others = new Card(u"Other staff Macs"_s, u"person.2.fill"_s, this);
    others->body()->addWidget(
        new RemoteAdminView(m_context.server, m_context.platform.settings, m_context.platform.clock, others));
    layout->addWidget(others);
    layout->addStretch();

    Tracker &tracker = m_context.tracker;
    m_staffName->setText(tracker.staffName());
    // Return or leaving the field submits it; the recorder takes the label
    // only then, so no sample carries half a typed name.
    connect(m_staffName, &QLineEdit::editingFinished, this, &TeamOverviewPage::saveStaffName);
    connect(&tracker, &Tracker::staffNameChanged, this, [this] {
        if (m_staffName->text() != m_context.tracker.staffName())
            m_staffName->setText(m_context.tracker.staffName());
    });
    for (auto changed : {&Tracker::samplesChanged, &Tracker::staffNameChanged})
        connect(&tracker, changed, m_refresh, &DeferredRefresh::request);
}

void TeamOverviewPage::saveStaffName()
{
    // Kept as the settings keep it: trimmed and at most 120 characters.
    m_context.tracker.setStaffName(firstUserCharacters(m_staffName->text().trimmed(), staffNameLimit));
    m_context.tracker.saveSettings();
}

void TeamOverviewPage::render()
{
    const Tracker &tracker = m_context.tracker;
    // Samples carry the label trimmed, as the recorder writes it.
    m_today->setText(u"Today: "_s + Reports::duration(tracker.figures().staffTime(tracker.staffName().trimmed()))
                     + u" foreground observed"_s);
}
