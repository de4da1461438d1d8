// The interface list read from the system's address list.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <deque>
#include <vector>

#include "app/NetworkInterfaces.h"

namespace {

// An interface counts only when both flags are set; the table sets each flag alone to check such
// interfaces are left out.
constexpr unsigned kUp = IFF_UP | IFF_RUNNING;

// One entry of the list: an interface name, its flags and at most one address.
struct Entry {
  const char* name;
  unsigned flags;
  int family;           // AF_PACKET, AF_INET, AF_INET6, or 0 for no address
  const char* address;  // text, or six bytes "aa:bb:..." for AF_PACKET
  // Netmask text in the same family, or null for none.
  const char* mask;
};

// A linked list as getifaddrs() builds it, kept alive by its owner.
class FakeList {
 public:
  // Builds one ifaddrs node per entry, in order. emplace_back value-initialises each node, so
  // ifa_addr, ifa_netmask and ifa_next stay null when not set.
  explicit FakeList(const std::vector<Entry>& entries) {
    for (const Entry& e : entries) {
      ifaddrs& node = nodes_.emplace_back();
      node.ifa_name = const_cast<char*>(e.name);
      node.ifa_flags = e.flags;
      if (e.family) node.ifa_addr = Address(e.family, e.address);
      if (e.mask) node.ifa_netmask = Address(e.family, e.mask);
    }
    // Links are made once every node exists. A deque keeps references to its elements valid when
    // growing at the end, so these pointers and those into addresses_ stay good.
    for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].ifa_next = &nodes_[i + 1];
  }
  // Null for an empty table, which the NothingAtAll case passes on.
  const ifaddrs* Head() const { return nodes_.empty() ? nullptr : &nodes_.front(); }

 private:
  // Stores a zeroed sockaddr_storage of the family and fills the address from text; the pointer
  // returned refers into addresses_, which owns it as long as the list lives.
  sockaddr* Address(int family, const char* text) {
    sockaddr_storage& storage = addresses_.emplace_back();
    std::memset(&storage, 0, sizeof storage);
    storage.ss_family = sa_family_t(family);
    if (family == AF_INET) {
      inet_pton(AF_INET, text, &reinterpret_cast<sockaddr_in&>(storage).sin_addr);
    } else if (family == AF_INET6) {
      inet_pton(AF_INET6, text, &reinterpret_cast<sockaddr_in6&>(storage).sin6_addr);
    } else if (family == AF_PACKET) {
      auto& link = reinterpret_cast<sockaddr_ll&>(storage);
      unsigned b[6];
      // For AF_PACKET the text is read as six hex bytes: "02:42:ac:11:00:0f" gives 0x02, 0x42,
      // 0xac, 0x11, 0x00, 0x0f, with the length set to 6.
      std::sscanf(text, "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]);
      for (int i = 0; i < 6; ++i) link.sll_addr[i] = static_cast<unsigned char>(b[i]);
      link.sll_halen = 6;
    }
    return reinterpret_cast<sockaddr*>(&storage);
  }

  std::deque<ifaddrs> nodes_;
  std::deque<sockaddr_storage> addresses_;
};

struct ListCase {
  const char* name;
  std::vector<Entry> entries;
  std::vector<NetworkInterfaceInfo> expected;
};
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Each case lists entries as the list holds them and the records expected. The hardware address
// comes back in upper case, and an interface with no packet entry gets an empty one. Results
// follow the order in which names first appear, not the order of their IPv4 entries.
const ListCase kCases[] = {
    {"NothingAtAll", {}, {}},
    {"LoopbackIsNotAConnection",
     {{"lo", kUp | IFF_LOOPBACK, AF_PACKET, "00:00:00:00:00:00", nullptr},
      {"lo", kUp | IFF_LOOPBACK, AF_INET, "127.0.0.1", "255.0.0.0"}},
     {}},
    {"DownOrNotRunningIsLeftOut",
     {{"eth0", IFF_UP, AF_INET, "10.0.0.2", "255.0.0.0"},
      {"eth1", IFF_RUNNING, AF_INET, "10.0.0.3", "255.0.0.0"}},
     {}},
    {"AnInterfaceWithoutAddressIsLeftOut",
     {{"eth0", kUp, AF_PACKET, "02:42:ac:11:00:02", nullptr}, {"eth1", kUp, 0, nullptr, nullptr}},
     {}},
    {"AddressMaskAndHardwareAddressOfOneInterface",
     {{"eth0", kUp, AF_PACKET, "02:42:ac:11:00:0f", nullptr},
      {"eth0", kUp, AF_INET, "172.17.0.2", "255.255.0.0"}},
     {{"172.17.0.2", "02:42:AC:11:00:0F", "255.255.0.0"}}},
    {"TheIPv4AddressComesBeforeAnIPv6One",
     {{"wlan0", kUp, AF_INET6, "fe80::1", "ffff:ffff:ffff:ffff::"},
      {"wlan0", kUp, AF_INET, "192.168.1.20", "255.255.255.0"}},
     {{"192.168.1.20", "", "255.255.255.0"}}},
    {"AnIPv6AddressWhenThereIsNoOther",
     {{"wlan0", kUp, AF_INET6, "2001:db8::5", "ffff:ffff:ffff:ffff::"}},
     {{"2001:db8::5", "", "ffff:ffff:ffff:ffff::"}}},
    {"InTheOrderTheInterfacesFirstAppear",
     {{"eth1", kUp, AF_PACKET, "00:00:00:00:00:01", nullptr},
      {"eth0", kUp, AF_PACKET, "00:00:00:00:00:02", nullptr},
      {"eth0", kUp, AF_INET, "0.0.0.0", "0.0.0.0"},
      {"eth1", kUp, AF_INET, "10.1.1.1", "255.255.255.0"}},
     {{"10.1.1.1", "00:00:00:00:00:01", "255.255.255.0"},
      {"0.0.0.0", "00:00:00:00:00:02", "0.0.0.0"}}},
};

class NetworkInterfaceList : public ::testing::TestWithParam<ListCase> {};

TEST_P(NetworkInterfaceList, TakesTheUsableInterfacesWithTheirAddresses) {
  const ListCase& c = GetParam();
  const FakeList list(c.entries);
  // The fake list is still in scope, so every node and address the call reads stays alive through
  // it.
  const std::vector<NetworkInterfaceInfo> found = NetworkInterfacesOf(list.Head());
  ASSERT_EQ(found.size(), c.expected.size());
  for (size_t i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].ip, c.expected[i].ip) << i;
    EXPECT_EQ(found[i].mac, c.expected[i].mac) << i;
    EXPECT_EQ(found[i].mask, c.expected[i].mask) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, NetworkInterfaceList, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The machine's own list reads without failing, and never offers the loopback address.
TEST(NetworkInterfaceList, TheSystemListHoldsNoLoopbackAddress) {
  // Reads the machine's real list; whatever interfaces it has, only the absence of loopback
  // addresses is checked.
  for (const NetworkInterfaceInfo& netif : SystemNetworkInterfaces()) {
    EXPECT_NE(netif.ip, QStringLiteral("127.0.0.1"));
    EXPECT_NE(netif.ip, QStringLiteral("::1"));
  }
}

}  // namespace
