/*
 * Wraps a single ComputersPanel in a card headed Studio Macs, with a stretch below that keeps the
 * card at the top of the page.
 */
#include "ui/ComputersPage.h"

#include "ui/Card.h"
#include "ui/ComputersPanel.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ComputersPage::ComputersPage(DashboardContext context, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new Card(u"Studio Macs"_s, u"desktopcomputer"_s, this);
    card->body()->addWidget(new ComputersPanel(context, card));
    layout->addWidget(card);
    layout->addStretch();
}
