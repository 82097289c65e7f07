// A small battle scene for the ship's tests: the ship with its HUD, overlay and store, and an arsenal
// of four weapons (Blaster with three fire points and three shot levels, Plasma on energy, Missiles
// and Mine locked), three mine drop points, and optionally one "Bot" on the field.
#pragma once
#include <string>
#include <vector>

#include "combat/Shot.h"
#include "engine/runtime/Engine.h"
#include "engine/math/Math.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Widgets.h"
#include "tests/support/Fixture.h"
#include "player/Player.h"
#include "tests/player/PlayerProbe.h"
#include "player/Weapon.h"
#include "ui/PauseCanvas.h"
#include "ui/UserInterface.h"
#include "ui/WeaponStore.h"

namespace sh::test {

// Builder registers the shot, mine and explosion templates and returns a callback; loading a scene
// with that callback runs Build, which creates the entities and wires their fields to each other
// by hand. Build also leaves raw pointers to the pieces in this struct, so a test can reach them
// without searching the scene. Those pointers are good for the scene built last. ShipTest holds
// the rig, loads the scene through the callback and steps one frame before a test body starts.
struct ShipRig {
    Player* ship = nullptr;
    UserInterface* hud = nullptr;
    PauseCanvas* overlay = nullptr;
    WeaponStore* store = nullptr;
    Weapon* blaster = nullptr;
    Weapon* plasma = nullptr;
    Weapon* missiles = nullptr;
    Weapon* mine = nullptr;
    std::vector<Entity*> firePoints;  // the blaster's, in order
    std::vector<Entity*> dropPoints;
    Entity* bot = nullptr;

    // Made anew from the current ship on each call, so it must not be called before Build has set
    // the pointer.
    PlayerProbe probe() { return PlayerProbe(*ship); }

    // Registers the rig's templates and returns the scene builder.
    static std::function<void(Scene&)> Builder(Engine& engine, ShipRig& rig, bool withBot = false) {
        TemplateRegistry& templates = engine.Templates();
        // Keeps addresses of registered templates while more are being added below, so it relies
        // on the registry not moving them.
        std::vector<const Template*> shots;
        for (int level = 0; level < 3; ++level)
            shots.push_back(&templates.Add({"RigShot" + std::to_string(level), {}, {}, [](Entity& root) {
                root.Add<Shot>();
                root.Add<Body>().kinematic = true;
            }}));
        const Template& mineShot = templates.Add({"RigMine", {}, {}, [](Entity& root) {
            root.Add<Shot>().isMine = true;
            root.Add<Body>().kinematic = true;
        }});
        const Template& explosion = templates.Add({"RigExplosion", {}, {}, {}});
        // The rig and the two single templates are captured by reference and the shot list by
        // value, so the rig has to outlive the callback, while the local vector need not.
        return [&rig, shots, &mineShot, &explosion, withBot](Scene& s) { rig.Build(s, shots, mineShot, explosion, withBot); };
    }

    void Build(Scene& s, const std::vector<const Template*>& shots, const Template& mineShot, const Template& explosion,
               bool withBot) {
        *this = {};  // a rebuilt scene must not keep pointers into the one it replaced
        Entity& hudEntity = s.CreateEntity("Hud");
        hud = &hudEntity.Add<UserInterface>();
        hud->weaponText = &s.CreateEntity("WeaponText", &hudEntity).Add<Label>();
        hud->coinCount = &s.CreateEntity("CoinCount", &hudEntity).Add<Label>();
        hud->healthText = &s.CreateEntity("HealthText", &hudEntity).Add<Label>();
        hud->shieldText = &s.CreateEntity("ShieldText", &hudEntity).Add<Label>();
        hud->energyText = &s.CreateEntity("EnergyText", &hudEntity).Add<Label>();
        hud->healthBar = &s.CreateEntity("HealthBar", &hudEntity).Add<Slider>();
        hud->energyBar = &s.CreateEntity("EnergyBar", &hudEntity).Add<Slider>();
        Entity& mineGroup = s.CreateEntity("MineGroup", &hudEntity);
        hud->mineImageObject = &mineGroup;
        hud->mineText = &s.CreateEntity("MineText", &mineGroup).Add<Label>();
        Entity& shieldBarGroup = s.CreateEntity("ShieldBarGroup", &hudEntity);
        hud->shieldBarObject = &shieldBarGroup;
        hud->shieldBar = &s.CreateEntity("ShieldBar", &shieldBarGroup).Add<Slider>();
        // The shield label was created directly under the HUD, not under this entity, so this
        // group has no children here.
        hud->shieldTextObject = &s.CreateEntity("ShieldTextGroup", &hudEntity);

        Entity& overlayEntity = s.CreateEntity("Overlay");
        overlay = &overlayEntity.Add<PauseCanvas>();
        Entity& panel = s.CreateEntity("OverlayPanel", &overlayEntity);
        overlay->elements = {&panel};
        overlay->titleText = &s.CreateEntity("Title", &panel).Add<Label>();
        overlay->subText = &s.CreateEntity("SubText", &panel).Add<Label>();
        overlay->resumeBtnText = &s.CreateEntity("ResumeCaption", &panel).Add<Label>();

        Entity& storeEntity = s.CreateEntity("Store");
        store = &storeEntity.Add<WeaponStore>();
        store->shieldBtn = &s.CreateEntity("ShieldBtn", &storeEntity);
        store->mineBtn = &s.CreateEntity("MineBtn", &storeEntity);
        store->rocketBtn = &s.CreateEntity("RocketBtn", &storeEntity);

        Entity& shipEntity = s.CreateEntity("Ship");
        shipEntity.SetTag("Player");
        shipEntity.Add<Body>().kinematic = true;
        // AddWeapon appends to ship->weapons, so this pointer has to be set before the first
        // weapon is made.
        ship = &shipEntity.Add<Player>();
        ship->playerHud = hud;
        ship->pauseCanvas = overlay;
        ship->weaponStore = &storeEntity;
        ship->explosion = &explosion;
        ship->shield = &s.CreateEntity("Bubble", &shipEntity);
        ship->shipModel = &s.CreateEntity("Model", &shipEntity);
        // The store and the HUD were built before the ship, which needs both of them, so their
        // links back to it can be filled in only now.
        store->player = &shipEntity;
        hud->player = &shipEntity;

        // The order of the AddWeapon calls fixes the indices in ship->weapons: Blaster 0, Plasma
        // 1, Missiles 2, Mine 3.
        blaster = &AddWeapon(s, shipEntity, "Blaster", shots);
        blaster->available = true;
        for (int i = 0; i < 3; ++i) {
            // The weapon's parent is the ship, so the fire points are siblings of the blaster
            // entity and the other weapons can share them.
            Entity& point = s.CreateEntity("FirePoint" + std::to_string(i), blaster->GetEntity().Parent());
            // For i = 0, 1, 2 this gives x = -1, 0, 1 with yaws of -10, 0 and 10, so the middle
            // point faces straight ahead and the outer two fan out.
            point.SetLocalPosition(Vec3(static_cast<float>(i - 1), 0.0f, 2.0f));
            point.SetLocalRotation(math::Yaw(static_cast<float>(10 * (i - 1))));
            blaster->firePoints.push_back(&point);
            firePoints.push_back(&point);
        }
        plasma = &AddWeapon(s, shipEntity, "Plasma", shots);
        plasma->useEnergy = true;
        // Reuses the blaster's left-hand point, and the missiles its middle one, so the loop above
        // must have run first.
        plasma->firePoints.push_back(firePoints[0]);
        missiles = &AddWeapon(s, shipEntity, "Missiles", shots);
        missiles->firePoints.push_back(firePoints[1]);
        mine = &AddWeapon(s, shipEntity, "Mine", {&mineShot});
        mine->isNotSwitchable = true;
        mine->defaultAmmo = 2;
        // The mine is reachable in two ways: AddWeapon has already put it in ship->weapons, and
        // this names it as the mine weapon too.
        ship->mineWeapon = &mine->GetEntity();
        for (int i = 0; i < 3; ++i) {
            Entity& point = s.CreateEntity("DropPoint" + std::to_string(i), &shipEntity);
            point.SetLocalPosition(Vec3(static_cast<float>(i - 1), 0.0f, -2.0f));
            ship->mineDropPoints.push_back(&point);
            dropPoints.push_back(&point);
        }

        // Without the flag, bot stays null from the reset at the top. With it, the entity has a
        // name and a tag but no body or behaviour.
        if (withBot) {
            bot = &s.CreateEntity("Fighter");
            bot->SetTag("Bot");
        }
    }

    // Takes the shot list by value and moves it in, so the blaster, plasma and missiles each get
    // their own copy of the same three levels. Fire points are left to the caller.
    Weapon& AddWeapon(Scene& s, Entity& shipEntity, const std::string& name, std::vector<const Template*> shots) {
        Entity& entity = s.CreateEntity(name, &shipEntity);
        Weapon& w = entity.Add<Weapon>();
        w.weaponName = name;
        w.shots = std::move(shots);
        ship->weapons.push_back(&entity);
        return w;
    }

    // Entities already marked for removal are left out even while the scene still lists them, so a
    // count taken here covers just the live ones.
    std::vector<Entity*> Spawned(Scene& s, const std::string& name) const {
        std::vector<Entity*> out;
        for (Entity* e : s.Entities())
            if (e->Name() == name && !e->IsMarkedForRemoval()) out.push_back(e);
        return out;
    }
};

// The rig's scene, loaded and started (one frame run), with no computer unit on the field.
class ShipTest : public EngineTest {
protected:
    void SetUp() override { Load(false); }
    // SetUp has already loaded a scene without the Bot, so a test that calls this with true
    // replaces that scene, and any pointer it copied from the rig earlier is stale.
    void Load(bool withBot) {
        LoadEmptyScene(ShipRig::Builder(engine(), rig, withBot));
        StepFrames(1);
    }
    PlayerProbe probe() { return rig.probe(); }
    // Reaches the target by adding the difference through AddCredits: going from 500 to 150 adds
    // -350.
    void SetCredits(int credits) { rig.ship->AddCredits(credits - rig.ship->credits()); }

    ShipRig rig;
};

}  // namespace sh::test
