// SPDX-License-Identifier: MIT
// corvex-install: the setup program (named "install" on its distribution
// disk). See installer_main.h and `corvex-install --help`.

#include "install/program/installer_main.h"

int main(int argc, char** argv) {
    return corvex::install::InstallerMain(argc, argv);
}
