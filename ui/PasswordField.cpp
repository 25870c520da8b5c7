/*
 * Pairs a line edit with an eye button; each click flips m_shown, which sets echo mode, icon,
 * tooltip and accessible name together.
 */
#include "ui/PasswordField.h"

#include "ui/Symbol.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

PasswordField::PasswordField(const QString &placeholder, const QString &name, QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_toggle(new QToolButton(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_toggle);

    m_edit->setObjectName(name);
    m_edit->setPlaceholderText(placeholder);
    m_toggle->setObjectName(name + u"Toggle"_s);
    m_toggle->setAutoRaise(true);
    // Tab focus only, so a mouse click on the eye leaves keyboard focus in the edit.
    m_toggle->setFocusPolicy(Qt::TabFocus);
    connect(m_toggle, &QToolButton::clicked, this, [this] { setShown(!m_shown); });
    // Starts masked, and sets the button's icon and labels, which are empty until then.
    setShown(false);
}

void PasswordField::setShown(bool shown)
{
    m_shown = shown;
    m_edit->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    m_toggle->setIcon(symbolIcon(shown ? Symbol::EyeSlash : Symbol::Eye));
    const QString label = shown ? u"Hide password"_s : u"Show password"_s;
    m_toggle->setAccessibleName(label);
    m_toggle->setToolTip(label);
}
