// A session manager of the X session management protocol for the end-to-end tests, enough to
// log one client out: session_manager <address file> <cancel|die> <trigger file>.
// It listens, writes the address for SESSION_MANAGER into the address file and answers the
// client's registration. Once the trigger file exists it asks the client to save for a shutdown
// (as a logout does); when the client is done it either cancels the shutdown (as when another
// program refuses the logout) or tells the client to die. It reports each step on standard output
// ("registered", "saved", "cancelled", "died") and ends when the client has gone, or on SIGTERM;
// either way it frees its listeners, which removes their socket from /tmp/.ICE-unix.

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <poll.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool g_cancel = false;
SmsConn g_client = nullptr; // once registered
bool g_logoutSent = false;
bool g_clientGone = false;
volatile std::sig_atomic_t g_terminated = 0;

void Report(const char* step)
{
    std::printf("%s\n", step);
    std::fflush(stdout);
}

Status RegisterClient(SmsConn connection, SmPointer, char* previousId)
{
    std::free(previousId);
    char* id = SmsGenerateClientID(connection);
    const Status status = SmsRegisterClientReply(connection, id ? id : const_cast<char*>("quillmix-test"));
    std::free(id);
    g_client = connection;
    Report("registered");
    return status;
}

void SaveYourselfDone(SmsConn connection, SmPointer, Bool)
{
    if (!g_logoutSent)
        return;
    Report("saved");
    if (g_cancel) {
        SmsShutdownCancelled(connection);
        Report("cancelled");
    } else {
        SmsDie(connection);
        Report("died");
    }
}

void InteractRequest(SmsConn connection, SmPointer, int) { SmsInteract(connection); }
void InteractDone(SmsConn, SmPointer, Bool) {}
void SaveYourselfRequest(SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}
void Phase2Request(SmsConn connection, SmPointer) { SmsSaveYourselfPhase2(connection); }

void CloseConnection(SmsConn connection, SmPointer, int count, char** reasons)
{
    SmFreeReasons(count, reasons);
    IceConn ice = SmsGetIceConnection(connection);
    SmsCleanUp(connection);
    IceSetShutdownNegotiation(ice, False);
    IceCloseConnection(ice);
    g_client = nullptr;
    g_clientGone = true;
}

void SetProperties(SmsConn, SmPointer, int count, SmProp** properties)
{
    for (int i = 0; i < count; ++i)
        SmFreeProperty(properties[i]);
    std::free(properties);
}

void DeleteProperties(SmsConn, SmPointer, int count, char** names)
{
    for (int i = 0; i < count; ++i)
        std::free(names[i]);
    std::free(names);
}

void GetProperties(SmsConn connection, SmPointer) { SmsReturnProperties(connection, 0, nullptr); }

Status NewClient(SmsConn, SmPointer, unsigned long* mask, SmsCallbacks* callbacks, char**)
{
    *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
            SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
            SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
            SmsGetPropertiesProcMask;
    callbacks->register_client.callback = RegisterClient;
    callbacks->interact_request.callback = InteractRequest;
    callbacks->interact_done.callback = InteractDone;
    callbacks->save_yourself_request.callback = SaveYourselfRequest;
    callbacks->save_yourself_phase2_request.callback = Phase2Request;
    callbacks->save_yourself_done.callback = SaveYourselfDone;
    callbacks->close_connection.callback = CloseConnection;
    callbacks->set_properties.callback = SetProperties;
    callbacks->delete_properties.callback = DeleteProperties;
    callbacks->get_properties.callback = GetProperties;
    return 1;
}

Bool AnyHost(char*) { return True; } // a test on the local machine: no authentication

void Terminate(int) { g_terminated = 1; }

bool Exists(const char* path)
{
    struct stat info;
    return ::stat(path, &info) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || (std::strcmp(argv[2], "cancel") != 0 && std::strcmp(argv[2], "die") != 0)) {
        std::fprintf(stderr, "usage: %s <address file> <cancel|die> <trigger file>\n", argv[0]);
        return 2;
    }
    g_cancel = std::strcmp(argv[2], "cancel") == 0;
    struct sigaction terminate {};
    terminate.sa_handler = Terminate;
    ::sigaction(SIGTERM, &terminate, nullptr);
    char error[256] = "";
    if (!SmsInitialize("Quillmix tests", "1", NewClient, nullptr, AnyHost, sizeof error, error)) {
        std::fprintf(stderr, "SmsInitialize: %s\n", error);
        return 1;
    }
    int listenCount = 0;
    IceListenObj* listeners = nullptr;
    if (!IceListenForConnections(&listenCount, &listeners, sizeof error, error)) {
        std::fprintf(stderr, "IceListenForConnections: %s\n", error);
        return 1;
    }
    for (int i = 0; i < listenCount; ++i)
        IceSetHostBasedAuthProc(listeners[i], AnyHost);
    char* address = IceComposeNetworkIdList(listenCount, listeners);
    if (FILE* file = std::fopen(argv[1], "w")) {
        std::fputs(address, file);
        std::fclose(file);
    }
    std::free(address);

    IceConn connection = nullptr;
    while (!g_clientGone && !g_terminated) {
        std::vector<pollfd> fds;
        for (int i = 0; i < listenCount; ++i)
            fds.push_back({IceGetListenConnectionNumber(listeners[i]), POLLIN, 0});
        if (connection)
            fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
        ::poll(fds.data(), fds.size(), 50);
        for (int i = 0; i < listenCount; ++i) {
            if (!(fds[i].revents & POLLIN) || connection)
                continue;
            IceAcceptStatus status;
            connection = IceAcceptConnection(listeners[i], &status);
            if (!connection)
                continue;
            while (IceConnectionStatus(connection) == IceConnectPending)
                IceProcessMessages(connection, nullptr, nullptr);
            if (IceConnectionStatus(connection) != IceConnectAccepted) {
                IceCloseConnection(connection);
                connection = nullptr;
            }
        }
        if (connection && (fds.back().revents & (POLLIN | POLLHUP)) &&
            IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
            g_clientGone = true;
            break;
        }
        if (g_client && !g_logoutSent && Exists(argv[3])) {
            g_logoutSent = true;
            SmsSaveYourself(g_client, SmSaveBoth, True, SmInteractStyleAny, False);
        }
    }
    IceFreeListenObjs(listenCount, listeners);
    if (g_terminated)
        return 1;
    Report("gone");
    return 0;
}
