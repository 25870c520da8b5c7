#pragma once

class Tracker;

// The studio-server side of the recorder's fifteen-second exchange: check-in,
// remote recording switch and log upload live with the server client, which
// implements this.
class ServerExchange
{
public:
    virtual ~ServerExchange() = default;
    virtual bool staffPaired() const = 0;
    virtual bool adminDevicePaired() const = 0;
    // Starts one exchange in the background of the main thread and returns at
    // once; the recorder never waits for it.
    virtual void startExchange(Tracker &tracker) = 0;
};
