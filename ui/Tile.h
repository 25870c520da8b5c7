#pragma once

#include <QAbstractButton>

class QLabel;

// A figure of the overview: symbol and title, a large value, a caption, and
// a chevron that says pressing it opens the page behind the figure.
class Tile final : public QAbstractButton
{
    Q_OBJECT

public:
    Tile(const QString &title, const QString &symbol, const QColor &colour, QWidget *parent = nullptr);

    void setValue(const QString &value);
    void setCaption(const QString &caption);
    QString value() const;
    QString caption() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_value;
    QLabel *m_caption;
};
