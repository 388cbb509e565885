#include "app/application_start.h"
#include "core/application_main.h"

int main(int argc, char** argv)
{
    ApplicationStart modes;
    return Main(argc, argv, modes);
}
