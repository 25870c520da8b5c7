#pragma once

#include <QFrame>

class QHBoxLayout;
class QVBoxLayout;

// A white panel with a heading, the building block of every page.
class Card final : public QFrame
{
    Q_OBJECT

public:
    explicit Card(const QString &title, const QString &symbol = {}, QWidget *parent = nullptr);

    QVBoxLayout *body() const { return m_body; }
    // The right end of the heading row, for a button or a status chip.
    QHBoxLayout *header() const { return m_header; }

private:
    QHBoxLayout *m_header;
    QVBoxLayout *m_body;
};
