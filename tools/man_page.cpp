// Writes the manual page fourfold(6) from the option table the command line
// parses and --help prints, so the page says what the program does:
//   man_page OUT_FILE
#include <cstdio>
#include <fstream>

#include "app/CommandLine.h"
#include "app/CommandLineOptions.h"
#include "core/GameVersion.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: man_page OUT_FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << ff::ManPageText(ff::CommandLine::kUsage, GameVersion::kText);
    out.close();
    if (!out) {
        std::fprintf(stderr, "man_page: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
