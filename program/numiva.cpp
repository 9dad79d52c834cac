#include "app/unStartUp.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return numiva::runNumiva(app);
}
