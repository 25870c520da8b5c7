#pragma once

#include "ui/DashboardContext.h"

#include <QWidget>

// The Computers page: this Mac and the studio's paired Macs.
class ComputersPage final : public QWidget
{
    Q_OBJECT

public:
    explicit ComputersPage(DashboardContext context, QWidget *parent = nullptr);
};
