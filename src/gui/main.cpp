// brontel: the desktop program.
#include "gui/BrontelApp.h"

int main(int argc, char** argv)
{
    return brontel::gui::RunBrontel(argc, argv);
}
