// Orvanel, the program: a thin start over the shell library.
#include "shell/application.h"

int main(int argc, char** argv)
{
    return orv::RunOrvanel(argc, argv);
}
