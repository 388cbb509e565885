// Tells the user, without stopping the window, that the settings could not
// be saved.
#pragma once

#include <QString>

class QWidget;

// A warning beside the window that does not hold it up: the window keeps
// answering while it is shown. Also written to standard error for the log.
void ShowSaveFailure(QWidget* window, const QString& reason);
