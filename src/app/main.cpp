/*
 * Parses the command line, then either prints the parser's message and returns its code or runs
 * the launcher.
 */
#include <cstdio>

#include "app/CommandLine.h"
#include "app/GameLauncher.h"

int main(int argc, char** argv) {
    const ff::ParsedCommandLine parsed = ff::CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    return ff::GameLauncher::Run(*parsed.options);
}
