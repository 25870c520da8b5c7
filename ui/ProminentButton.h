#pragma once

#include <QPushButton>

// The one button a screen is about, filled with the desktop's accent colour.
class ProminentButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProminentButton)

public:
    explicit ProminentButton(QWidget *parent = nullptr);
};
