#pragma once

#include <string>
#include <vector>

namespace engine {

// Whether the internet can be reached, as far as the machine's network interfaces tell: some
// interface other than loopback is up, running and has an address that is not link-local
// (a Wi-Fi, Ethernet or mobile-data link with an address from its network). Nothing is sent.
class NetworkReachability {
  public:
    struct Interface {
        std::string name;
        bool up = false;
        bool running = false;
        bool loopback = false;
        // IPv4 "a.b.c.d" or IPv6 text; empty when the entry carries no IP address.
        std::string address;
    };

    static bool IsReachable();
    // The rule on a list of interfaces (one entry per address, as the system lists them).
    static bool IsReachable(const std::vector<Interface>& interfaces);
    // The machine's interfaces now.
    static std::vector<Interface> Interfaces();
};

}  // namespace engine
