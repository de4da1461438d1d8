#pragma once
// The machine's network interfaces, as the about box and the update check need them.
#include <QString>
#include <functional>
#include <vector>

struct ifaddrs;

// One network interface as the system reports it.
struct NetworkInterfaceInfo {
  QString ip;
  QString mac;
  QString mask;
};

// The network interfaces of the machine that are up and not loopback, IPv4 address first.
std::vector<NetworkInterfaceInfo> SystemNetworkInterfaces();

// The same from a list as getifaddrs() gives it: the interfaces in the order they first appear.
std::vector<NetworkInterfaceInfo> NetworkInterfacesOf(const ifaddrs* list);

// The interfaces the program reads (the about box, the network test): the system's, or those a
// test gives; null restores the system's.
std::vector<NetworkInterfaceInfo> CurrentNetworkInterfaces();
void SetNetworkInterfaceSource(std::function<std::vector<NetworkInterfaceInfo>()> source);
