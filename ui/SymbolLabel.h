#pragma once

#include "ui/Symbol.h"
#include "ui/Tone.h"

#include <QWidget>

class QLabel;

// A symbol followed by a text, both in one tone: the brand line and the
// recording status lines.
class SymbolLabel final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SymbolLabel)

public:
    explicit SymbolLabel(QWidget *parent = nullptr);

    void setContent(Symbol symbol, const QString &text, Tone tone);
    QString text() const;
    Tone tone() const { return m_tone; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void paintSymbol();

    QLabel *m_symbol;
    QLabel *m_text;
    Symbol m_symbolShown = Symbol::CircleFill;
    Tone m_tone = Tone::Secondary;
};
