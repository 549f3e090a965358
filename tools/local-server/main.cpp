// korvat-local-server: the local game server for tests and local play. See README.md.
#include "LocalServer.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: korvat-local-server --data DIR [--port N] [--starter-password P]\n"
                 "                           [--fault KIND[:VALUE[:COUNT]]]\n"
                 "  KIND: delay (VALUE seconds), http (status VALUE), malformed, lost,\n"
                 "        error (ServerInfo code VALUE)\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    localserver::LocalServer::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[++i];
        if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--port") {
            options.port = std::atoi(value.c_str());
        } else if (arg == "--starter-password") {
            options.starterPassword = value;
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
    if (options.dataDir.empty()) {
        return usage();
    }

    // Wait for the end signal on this thread; the server answers on its own.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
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
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
