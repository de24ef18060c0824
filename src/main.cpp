#include "app/start_up.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    burgolan::start_up();
    return app.exec();
}
