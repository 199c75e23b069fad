/*
 * Lists the network addresses of this machine and puts those worth offering in order of
 * preference. ofThisMachine() gathers one candidate for each address of each interface, and
 * choose() filters, sorts and removes duplicates without asking the system anything.
 */
#include "remote/ViewerAddresses.h"

#include <algorithm>

namespace {

// A lower rank comes first. The family adds 0 or 3 and the interface type 0 to 2, so wired IPv4
// gets 0 + 1 = 1 and Wi-Fi IPv6 gets 3 + 0 = 3: the type can't lift an IPv6 address above an IPv4
// one.
int rank(const ViewerAddresses::Candidate& candidate) {
    const int family = candidate.address.protocol() == QAbstractSocket::IPv4Protocol ? 0 : 3;
    switch (candidate.type) {
    case QNetworkInterface::Wifi:
        return family;
    case QNetworkInterface::Ethernet:
        return family + 1;
    default:
        return family + 2;
    }
}

bool usable(const ViewerAddresses::Candidate& candidate) {
    const QHostAddress& address = candidate.address;
    // The protocol test also serves rank(), which takes whatever is not IPv4 for IPv6.
    return candidate.up && candidate.type != QNetworkInterface::Loopback && !address.isNull() &&
           !address.isLoopback() && !address.isLinkLocal() && !address.isMulticast() &&
           (address.protocol() == QAbstractSocket::IPv4Protocol ||
            address.protocol() == QAbstractSocket::IPv6Protocol);
}

} // namespace

namespace ViewerAddresses {

QList<QHostAddress> choose(const QList<Candidate>& candidates) {
    QList<Candidate> kept;
    std::copy_if(candidates.cbegin(), candidates.cend(), std::back_inserter(kept), usable);
    // Stable, so addresses of equal rank keep the order in which the system listed them.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const Candidate& a, const Candidate& b) { return rank(a) < rank(b); });
    QList<QHostAddress> addresses;
    for (const Candidate& candidate : kept) {
        // Without the scope: a URL cannot carry it, and only link-local addresses need one.
        QHostAddress address = candidate.address;
        address.setScopeId({});
        // Compared after the scope is removed, so one address listed under two scopes appears
        // once, at its better place.
        if (!addresses.contains(address))
            addresses << address;
    }
    return addresses;
}

QList<QHostAddress> ofThisMachine() {
    QList<Candidate> candidates;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        // Both flags must be set; an interface that is up but not running is dropped by usable().
        const bool up = interface.flags().testFlags(QNetworkInterface::IsUp | QNetworkInterface::IsRunning);
        for (const QNetworkAddressEntry& entry : interface.addressEntries())
            candidates << Candidate{interface.type(), up, entry.ip()};
    }
    return choose(candidates);
}

} // namespace ViewerAddresses
