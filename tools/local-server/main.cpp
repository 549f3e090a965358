// korvat-local-server: the local game server for tests and local play. See README.md.
#include "LocalServer.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Returns the exit code 2 for bad arguments, so that callers can end with `return usage()`.
int usage() {
    std::fprintf(stderr,
                 "usage: korvat-local-server --data DIR [--port 1..65535] [--starter-password P]\n"
                 "                           [--fault KIND[:VALUE[:COUNT]]] [--update DIR]\n"
                 "  KIND: delay (VALUE seconds), http (status VALUE), malformed, lost,\n"
                 "        error (ServerInfo code VALUE)\n"
                 "  --update DIR: the hot update's files, served by GET under /dlr/\n");
    return 2;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when the server does not start, and 0 after a stop by signal.
int main(int argc, char** argv) {
    localserver::LocalServer::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Each option takes a value, so a last argument standing alone is refused before its name
        // is looked at.
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[++i];
        if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--port") {
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), options.port);
            // from_chars stops at the first character that is no digit, so "80x" reads as 80 with
            // `end` short of the text's end; that test refuses it. 0 and 70000 are refused as
            // well.
            if (error != std::errc() || end != value.data() + value.size() || options.port < 1 ||
                options.port > 65535) {
                std::fprintf(stderr,
                             "korvat-local-server: --port wants a number from 1 to 65535, "
                             "not \"%s\"\n",
                             value.c_str());
                return 2;
            }
        } else if (arg == "--starter-password") {
            options.starterPassword = value;
        } else if (arg == "--update") {
            options.updateDir = value;
        } else if (arg == "--fault") {
            const auto fault = localserver::Fault::Parse(value);
            if (!fault) {
                return usage();
            }
            options.fault = *fault;
        } else {
            return usage();
        }
    }
    // The data folder is the one option without which the server is not started.
    if (options.dataDir.empty()) {
        return usage();
    }

    // Wait for the end signal on this thread; the server answers on its own.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // Must come before the server starts: new threads inherit the mask, so neither signal can end
    // the process through a server thread, and both stay pending for sigwait.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    localserver::LocalServer server(options);
    if (!server.start()) {
        return 1;
    }
    if (const auto& password = server.createdStarterPassword()) {
        std::printf("starter account: %s / %s\n", localserver::PlayerStore::kStarterName,
                    password->c_str());
    }
    std::printf("listening on %s\n", server.url().c_str());
    // Output to a pipe is buffered in full, so without the flush a script waiting for the address
    // would not see it while the server runs.
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
