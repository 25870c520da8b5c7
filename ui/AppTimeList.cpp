/*
 * Shows app totals as a column of name and time rows that are created on demand and then reused.
 * setTotals relabels the first rows, asks row to grow the pool when the list is longer than ever
 * before, and hides pooled rows past the end rather than deleting them. The empty label stays
 * first in the layout and shows only for an empty list.
 */
#include "ui/AppTimeList.h"

#include "reports/Reports.h"
#include "ui/Tone.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Skipping unchanged text spares a relayout and repaint for rows that read the same as on the last
// refresh.
void setText(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

AppTimeList::AppTimeList(QWidget *parent)
    : QWidget(parent), m_rows(new QVBoxLayout(this)), m_empty(new QLabel(u"No app activity recorded yet."_s, this))
{
    setObjectName(u"staffAppList"_s);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(4);
    m_empty->setObjectName(u"staffNoApps"_s);
    setTone(m_empty, Tone::Secondary);
    m_rows->addWidget(m_empty);
}

void AppTimeList::setTotals(const QList<AppTotal> &totals)
{
    m_empty->setVisible(totals.isEmpty());
    for (qsizetype i = 0; i < totals.size(); ++i) {
        Row &line = row(i);
        setText(line.name, totals[i].name);
        setText(line.observed, Reports::duration(totals[i].observed));
        // Each divider sits above its row, so only the first row hides it.
        line.divider->setVisible(i > 0);
        line.line->setVisible(true);
    }
    // Rows past the current count stay in the pool, hidden, ready for when the list grows again.
    for (std::size_t i = totals.size(); i < m_pool.size(); ++i) {
        m_pool[i].line->setVisible(false);
        m_pool[i].divider->setVisible(false);
    }
}

AppTimeList::Row &AppTimeList::row(qsizetype index)
{
    // Grows one row at a time until the index exists. Each divider and line is appended after all
    // existing rows, so pool order matches layout order.
    while (m_pool.size() <= std::size_t(index)) {
        auto *divider = new QFrame(this);
        divider->setFrameShape(QFrame::HLine);
        divider->setFrameShadow(QFrame::Plain);
        divider->setStyleSheet(u"color: palette(midlight);"_s);
        auto *line = new QWidget(this);
        auto *name = new QLabel(line);
        auto *observed = new QLabel(line);
        name->setObjectName(u"staffAppName"_s);
        observed->setObjectName(u"staffAppObserved"_s);
        observed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 2, 0, 2);
        layout->addWidget(name, 1);
        layout->addWidget(observed);
        m_rows->addWidget(divider);
        m_rows->addWidget(line);
        m_pool.push_back({line, divider, name, observed});
    }
    return m_pool[std::size_t(index)];
}
