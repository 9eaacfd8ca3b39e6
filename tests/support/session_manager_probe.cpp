// A session manager of the X desktop's kind (X11 session management, XSMP), just enough to end
// a session, for the test of a logout. It serves one client. When the client registers it gets
// the check-point every new client gets (save locally, no shutdown). Lines on stdin: "logout"
// sends the save that comes before a shutdown, "die" the order to die that follows it once every
// client has saved. What the client does is printed on stdout, a line each:
//
//   SESSION_MANAGER=<address>       at once; the client finds the manager through it
//   REGISTERED
//   PROPERTY <name> [<value>]       the value of one-byte properties (the restart hint)
//   SAVED <1|0>                     a save is done, successfully or not
//   CLOSED                          the client has gone
//
//   orvanta-session-manager-probe

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

SmsConn g_client = nullptr;
bool g_shuttingDown = false;
bool g_clientClosed = false;

void say(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Only connections from this machine's local sockets.
Bool localOnly(char* host) {
    return host && std::strncmp(host, "local/", 6) == 0;
}

void ignoreIoError(IceConn) {}

Status registerClient(SmsConn conn, SmPointer, char* previousId) {
    std::free(previousId);
    char* id = SmsGenerateClientID(conn);
    const Status ok = SmsRegisterClientReply(conn, id);
    std::free(id);
    say("REGISTERED");
    SmsSaveYourself(conn, SmSaveLocal, False, SmInteractStyleNone, False);
    return ok;
}

void interactRequest(SmsConn conn, SmPointer, int) {
    SmsInteract(conn);
}

void interactDone(SmsConn, SmPointer, Bool) {}

void saveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}

void saveYourselfPhase2Request(SmsConn conn, SmPointer) {
    SmsSaveYourselfPhase2(conn);
}

void saveYourselfDone(SmsConn, SmPointer, Bool success) {
    say(std::string("SAVED ") + (success ? "1" : "0"));
}

void closeConnection(SmsConn conn, SmPointer, int count, char** reasons) {
    SmFreeReasons(count, reasons);
    SmsCleanUp(conn);
    g_client = nullptr;
    g_clientClosed = true;
    say("CLOSED");
}

void setProperties(SmsConn, SmPointer, int count, SmProp** props) {
    for (int i = 0; i < count; ++i) {
        std::string line = std::string("PROPERTY ") + props[i]->name;
        if (std::strcmp(props[i]->type, SmCARD8) == 0 && props[i]->num_vals == 1 &&
            props[i]->vals[0].length >= 1)
            line += " " + std::to_string(*static_cast<unsigned char*>(props[i]->vals[0].value));
        say(line);
        SmFreeProperty(props[i]);
    }
    std::free(props);
}

void deleteProperties(SmsConn, SmPointer, int count, char** names) {
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void getProperties(SmsConn conn, SmPointer) {
    SmsReturnProperties(conn, 0, nullptr);
}

Status newClient(SmsConn conn, SmPointer, unsigned long* mask, SmsCallbacks* cb, char** reason) {
    if (g_client) {
        *reason = strdup("this manager serves one client");
        return 0;
    }
    g_client = conn;
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask |
            SmsSaveYourselfDoneProcMask | SmsCloseConnectionProcMask | SmsSetPropertiesProcMask |
            SmsDeletePropertiesProcMask | SmsGetPropertiesProcMask;
    cb->register_client.callback = registerClient;
    cb->interact_request.callback = interactRequest;
    cb->interact_done.callback = interactDone;
    cb->save_yourself_request.callback = saveYourselfRequest;
    cb->save_yourself_phase2_request.callback = saveYourselfPhase2Request;
    cb->save_yourself_done.callback = saveYourselfDone;
    cb->close_connection.callback = closeConnection;
    cb->set_properties.callback = setProperties;
    cb->delete_properties.callback = deleteProperties;
    cb->get_properties.callback = getProperties;
    return 1;
}

} // namespace

int main() {
    IceSetIOErrorHandler(ignoreIoError);
    char error[256] = "";
    if (!SmsInitialize("orvanta-probe", "1", newClient, nullptr, localOnly, sizeof error, error)) {
        std::fprintf(stderr, "cannot start: %s\n", error);
        return 2;
    }
    int count = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&count, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "cannot listen: %s\n", error);
        return 2;
    }
    std::string address;
    for (int i = 0; i < count; ++i) {
        IceSetHostBasedAuthProc(listeners[i], localOnly);
        char* id = IceGetListenConnectionString(listeners[i]);
        if (address.empty() && std::strncmp(id, "local/", 6) == 0)
            address = id;
        std::free(id);
    }
    if (address.empty()) {
        std::fprintf(stderr, "no local socket to listen on\n");
        return 2;
    }
    say("SESSION_MANAGER=" + address);

    IceConn connection = nullptr;
    int result = 0;
    for (;;) {
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        for (int i = 0; i < count; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (connection)
            fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
        // Nothing for a minute: the test has gone.
        if (poll(fds.data(), fds.size(), 60000) <= 0) {
            result = 3;
            break;
        }
        if (fds[0].revents) {
            char line[64];
            if (!std::fgets(line, sizeof line, stdin))
                break;
            if (std::strncmp(line, "logout", 6) == 0 && g_client) {
                g_shuttingDown = true;
                SmsSaveYourself(g_client, SmSaveBoth, True, SmInteractStyleAny, False);
            } else if (std::strncmp(line, "die", 3) == 0 && g_client) {
                SmsDie(g_client);
            }
        }
        for (int i = 0; i < count; ++i) {
            if (!fds[1 + i].revents)
                continue;
            IceAcceptStatus status;
            IceConn accepted = IceAcceptConnection(listeners[i], &status);
            if (accepted && !connection)
                connection = accepted;
            else if (accepted)
                IceCloseConnection(accepted);
        }
        if (connection && fds.size() > std::size_t(1 + count) && fds.back().revents) {
            const bool broken =
                IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError;
            if (broken || g_clientClosed) {
                if (!g_clientClosed)
                    say("CLOSED");
                IceSetShutdownNegotiation(connection, False);
                IceCloseConnection(connection);
                connection = nullptr;
                if (g_shuttingDown || broken)
                    break;
            }
        }
    }
    IceFreeListenObjs(count, listeners);
    return result;
}
