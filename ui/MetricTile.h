#pragma once

#include <QFrame>

class QLabel;

// One figure of a dashboard: a small title over a large value. The value
// label is named `name`.
class MetricTile final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MetricTile)

public:
    MetricTile(const QString &title, const QString &name, QWidget *parent = nullptr);

    void setValue(const QString &value);
    QString value() const;

private:
    QLabel *m_value;
};
