#pragma once

class QVBoxLayout;
class QWidget;

// Lays a form screen out as one column of readable width in the middle of the
// page; returns the column's layout for the screen to fill top to bottom.
QVBoxLayout *addCentredColumn(QWidget *page);
