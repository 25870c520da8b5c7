#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A password entry that is masked until the user asks to see it, with the eye
// button beside it. The field is named `name`, its button `name` + "Toggle".
class PasswordField final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordField)

public:
    PasswordField(const QString &placeholder, const QString &name, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }
    bool showsPassword() const { return m_shown; }

private:
    void setShown(bool shown);

    QLineEdit *m_edit;
    QToolButton *m_toggle;
    bool m_shown = false;
};
