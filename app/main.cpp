#include "core/application_main.h"
#include "mainwindow/application_start.h"

int main(int argc, char** argv)
{
    ApplicationStart modes;
    return Main(argc, argv, modes);
}
