#pragma once

#include <QHostAddress>
#include <QList>
#include <QNetworkInterface>

// The addresses a phone or tablet on the same network may reach this machine at, best first.
namespace ViewerAddresses {

// One address of one network interface, as the system lists it.
struct Candidate {
    QNetworkInterface::InterfaceType type = QNetworkInterface::Unknown;
    bool up = false; // up and running
    QHostAddress address;
};

// The usable ones, best first: only interfaces that are up, never loopback or link-local (a browser
// cannot open an IPv6 link-local address), IPv4 before IPv6, Wi-Fi before wired before the rest.
QList<QHostAddress> choose(const QList<Candidate>& candidates);
// choose() over this machine's interfaces now.
QList<QHostAddress> ofThisMachine();

} // namespace ViewerAddresses
