/*
 * Judges reachability from the system's interface list alone. Interfaces copies what getifaddrs
 * reports into plain records, and IsReachable looks for one record that meets every condition.
 * Keeping the rule apart from the system call lets it run on a hand-made list.
 */
#include "engine/platform/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cctype>

namespace engine {

namespace {

bool LinkLocal(const std::string& address) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (address.rfind("169.254.", 0) == 0) return true;  // IPv4 without a DHCP answer
    if (address.size() >= 4) {
        // IPv6 text may use either case, so the prefix is lowered before it is compared.
        std::string head = address.substr(0, 4);
        for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == "fe80") return true;
    }
    return false;
}

}  // namespace

bool NetworkReachability::IsReachable() {
    return IsReachable(Interfaces());
}

bool NetworkReachability::IsReachable(const std::vector<Interface>& interfaces) {
    for (const Interface& i : interfaces)
        if (i.up && i.running && !i.loopback && !i.address.empty() && !LinkLocal(i.address))
            return true;
    return false;
}

std::vector<NetworkReachability::Interface> NetworkReachability::Interfaces() {
    std::vector<Interface> out;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which IsReachable answers with false.
    if (getifaddrs(&list) != 0) return out;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        Interface i;
        i.name = a->ifa_name ? a->ifa_name : "";
        i.up = a->ifa_flags & IFF_UP;
        i.running = a->ifa_flags & IFF_RUNNING;
        i.loopback = a->ifa_flags & IFF_LOOPBACK;
        char text[INET6_ADDRSTRLEN] = {};
        // An entry may have no address at all, or one of another family. It is still listed, but
        // its empty address keeps it from counting as reachable.
        if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET) {
            auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
            if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) i.address = text;
        } else if (a->ifa_addr && a->ifa_addr->sa_family == AF_INET6) {
            auto* in = reinterpret_cast<sockaddr_in6*>(a->ifa_addr);
            if (inet_ntop(AF_INET6, &in->sin6_addr, text, sizeof text)) i.address = text;
        }
        out.push_back(std::move(i));
    }
    freeifaddrs(list);
    return out;
}

}  // namespace engine
