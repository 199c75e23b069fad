#pragma once

#include <QUuid>

// A fresh version-4 UUID, far cheaper than QUuid::createUuid() when many are needed at once.
QUuid randomUuid();
