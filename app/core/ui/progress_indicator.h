#pragma once

class QWidget;

// A centred, indeterminate progress indicator with room above and below it: the loading view of the paged lists
// and the entry after their last row while more rows exist.
QWidget *makeProgressIndicator(QWidget *parent = nullptr);
