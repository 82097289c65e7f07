// The trader role: a ship that trades with stations (the player's ship and every computer unit).
// A station judges a docking by the carried crate's type and talks to the ship only through this
// role, found on the ship's entity with Entity::Get<Trader>().
#pragma once

namespace sh {

class Entity;

class Trader {
public:
    // Station type of the carried crate; 0 when the ship carries none.
    virtual int crateType() const = 0;
    // Docking with a station: stops the ship. Returns -1 when it carried nothing (the station
    // should send it a crate) and 0 when it launched its crate toward the station.
    virtual int DeliverPackage(Entity& station) = 0;
    // The station's payment for a crate this ship launched into it.
    virtual void PackageDelivered(int inCredits) = 0;

protected:
    ~Trader() = default;
};

}  // namespace sh
