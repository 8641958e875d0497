// brontel: the desktop program.
#include "gui/BrontelApp.h"

#include <QtGlobal>

int main(int argc, char** argv)
{
    // The icons are compiled into the GUI library; a static library's
    // resources are registered by the program that links it.
    Q_INIT_RESOURCE(icons);
    return brontel::gui::RunBrontel(argc, argv);
}
