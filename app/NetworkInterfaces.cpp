/*
 * Reads the machine's interfaces from a getifaddrs list. Entries are grouped by interface name,
 * keeping each name's MAC address (from AF_PACKET) and its first IPv4 and first IPv6 address with
 * their masks. Only interfaces that are up, running and not loopback produce a result, and IPv4 is
 * preferred. CurrentNetworkInterfaces lets an installed source stand in for the system.
 * App::GetNetworkInterface passes that list to TakeNetworkInterface, which stores the first usable
 * address or placeholders and shows or hides the about box's network items.
 */
#include "app/NetworkInterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QLabel>
#include <algorithm>
#include <memory>

#include "app/App.h"
#include "dialogs/AboutDlg.h"

namespace {

constexpr const char* kPlaceholderIP = "???.???.???.???";
constexpr const char* kPlaceholderMAC = "XX:XX:XX:XX:XX:XX";
constexpr const char* kPlaceholderMask = "XXX.XXX.XXX.0";

// Returns an empty string for any family other than IPv4 or IPv6, or when inet_ntop fails. The
// buffer size INET6_ADDRSTRLEN fits either family's text.
QString AddressText(const sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  const void* bytes = nullptr;
  if (address->sa_family == AF_INET)
    bytes = &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
  else if (address->sa_family == AF_INET6)
    bytes = &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  if (!bytes || !inet_ntop(address->sa_family, bytes, text, sizeof text)) return QString();
  return QString::fromLatin1(text);
}

// Each byte becomes two upper-case hex digits, joined by colons. For example, a byte of 10 gives
// "0A". The loop is bounded by both sll_halen and the array size; a length of 0 gives an empty
// string.
QString HardwareText(const sockaddr_ll& link) {
  QString text;
  for (int i = 0; i < link.sll_halen && i < int(sizeof link.sll_addr); ++i) {
    if (i) text += u':';
    text += QStringLiteral("%1").arg(link.sll_addr[i], 2, 16, QChar(u'0')).toUpper();
  }
  return text;
}

// What is gathered for one interface name.
struct Gathered {
  QString name;
  // Overwritten by every entry with this name, so the last entry seen decides.
  bool usable = false;
  QString mac;
  QString ipv4, mask4, ipv6, mask6;
};

}  // namespace

std::vector<NetworkInterfaceInfo> NetworkInterfacesOf(const ifaddrs* list) {
  std::vector<Gathered> seen;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_name) continue;
    const QString name = QString::fromLocal8Bit(entry->ifa_name);
    auto it =
        std::find_if(seen.begin(), seen.end(), [&](const Gathered& g) { return g.name == name; });
    if (it == seen.end()) {
      seen.emplace_back().name = name;
      // Set again because emplace_back can reallocate, and the old iterator pointed at end().
      it = seen.end() - 1;
    }
    const unsigned flags = entry->ifa_flags;
    it->usable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    const sockaddr* address = entry->ifa_addr;
    if (!address) continue;
    switch (address->sa_family) {
      case AF_PACKET:
        it->mac = HardwareText(*reinterpret_cast<const sockaddr_ll*>(address));
        break;
      case AF_INET:
        // Only the first IPv4 address of a name is kept; later ones are ignored. The IPv6 case
        // below works the same way.
        if (it->ipv4.isEmpty()) {
          it->ipv4 = AddressText(address);
          if (entry->ifa_netmask) it->mask4 = AddressText(entry->ifa_netmask);
        }
        break;
      case AF_INET6:
        if (it->ipv6.isEmpty()) {
          it->ipv6 = AddressText(address);
          if (entry->ifa_netmask) it->mask6 = AddressText(entry->ifa_netmask);
        }
        break;
      default:
        break;
    }
  }
  // Results keep the order in which names first appeared. Usable interfaces with neither an IPv4
  // nor an IPv6 address are dropped.
  std::vector<NetworkInterfaceInfo> result;
  for (const Gathered& g : seen) {
    if (!g.usable) continue;
    // The IPv4 address first; an IPv6 one only when there is no other.
    if (!g.ipv4.isEmpty())
      result.push_back({g.ipv4, g.mac, g.mask4});
    else if (!g.ipv6.isEmpty())
      result.push_back({g.ipv6, g.mac, g.mask6});
  }
  return result;
}

std::vector<NetworkInterfaceInfo> SystemNetworkInterfaces() {
  ifaddrs* list = nullptr;
  // A failed getifaddrs gives an empty list, which the caller treats as not connected.
  if (getifaddrs(&list) != 0) return {};
  // Frees the list when the function returns, including when NetworkInterfacesOf throws.
  const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owned(list, freeifaddrs);
  return NetworkInterfacesOf(list);
}

namespace {
// When empty, CurrentNetworkInterfaces reads the system.
std::function<std::vector<NetworkInterfaceInfo>()> interfaceSource;
}  // namespace

std::vector<NetworkInterfaceInfo> CurrentNetworkInterfaces() {
  return interfaceSource ? interfaceSource() : SystemNetworkInterfaces();
}

void SetNetworkInterfaceSource(std::function<std::vector<NetworkInterfaceInfo>()> source) {
  interfaceSource = std::move(source);
}

void App::TakeNetworkInterface(const std::vector<NetworkInterfaceInfo>& interfaces,
                               bool connected) {
  bool found = false;
  for (const NetworkInterfaceInfo& netif : interfaces) {
    IPAdress = netif.ip;
    if (IPAdress != QLatin1String("0.0.0.0")) {
      MACAdress = netif.mac;
      SubnetMask = netif.mask;
      found = true;
      break;
    }
  }
  if (!found || !connected) {
    IPAdress = QString::fromLatin1(kPlaceholderIP);
    MACAdress = QString::fromLatin1(kPlaceholderMAC);
    SubnetMask = QString::fromLatin1(kPlaceholderMask);
  }
  AboutDlg* about = AboutDlgInstance();
  about->STURL->setVisible(connected);
  about->STUpdate->setVisible(connected);
  about->hide();
}

void App::GetNetworkInterface() {
  std::vector<NetworkInterfaceInfo> interfaces;
  // An exception from an installed source counts as an empty list, and so as disconnected.
  try {
    interfaces = CurrentNetworkInterfaces();
  } catch (const std::exception&) {
    interfaces.clear();
  }
  // Connected: some interface that is up and not loopback exists.
  TakeNetworkInterface(interfaces, !interfaces.empty());
}
