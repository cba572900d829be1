/*
 * Sets up and names the Qt application, then runs runProgram.
 */
#include <QApplication>

#include "app/startup.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvanta"));
    return runProgram(app);
}
