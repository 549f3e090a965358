// The base of every manager singleton, and the level-based reset that decides what survives a
// battle map change, a scene switch, a logout and the end of the application.
#pragma once

#include "app/utils/constants/GameEnums.h"

#include <functional>
#include <vector>

/// A manager of one lifetime level (ExitGame 0, Login 1, SwichScene 2, EnterMap 3).
///
/// Lifecycle: a manager is created by its class's GetInstance() on first use, enters the
/// registry in this constructor and is never destroyed while the game runs. ClearValue() runs
/// whenever a reset of its level or a lower one happens, any number of times; it must put the
/// manager back into its initial state in place.
class GameControl {
public:
    explicit GameControl(td::GameControlType type);
    /// Leaves the registry (only test objects are ever destroyed).
    virtual ~GameControl();
    GameControl(const GameControl&) = delete;
    GameControl& operator=(const GameControl&) = delete;

    td::GameControlType GetType() const { return m_eType; }

    /// The reset hook: re-initialises the manager in place. Empty here.
    virtual void ClearValue() {}

    /// Resets every registered manager of `level` or higher, newest first, then the native
    /// managers with the same level. Managers created during the walk are not reset by it.
    static void ClearValueForType(td::GameControlType level);
    /// Frees cached resources: the animation cache, unused sprite frames and textures, and the
    /// preloaded sound effects.
    static void ClearRes();
    /// ClearValue on every registered manager, oldest first, then empties the registry.
    static void DestroyAllControl();
    /// Leaves the running game for the login scene: stops the heartbeat and points the request
    /// layer back at the login server at once; the clear scene resets level Login and frees
    /// resources when it enters.
    static void Logout();

    /// The registry, oldest first.
    static const std::vector<GameControl*>& GetControls() { return s_ControlVec; }

    /// The services the resets and Logout reach that live outside the managers. Their owners
    /// set them at start-up; an unset one is skipped.
    struct Links {
        std::function<void(td::GameControlType)> nativeReset;  ///< ZGameControl's reset
        std::function<void()> unloadAllSound;                  ///< G_SoundUtil's UnloadAllSound
        std::function<void()> stopHeartBeat;                   ///< g_NetManager's stopHeartBeat
        std::function<void()> resetServer;                     ///< TDHttpRequest's ResetServer
    };
    static Links& GetLinks();

private:
    td::GameControlType m_eType;
    static std::vector<GameControl*> s_ControlVec;
};

/// The singleton slot of a manager class: `class UserDataManager : public
/// GameControlSingleton<UserDataManager, td::GameControlType::Login>`. The instance is made on
/// the first GetInstance() and never destroyed.
template <typename Derived, td::GameControlType Level>
class GameControlSingleton : public GameControl {
public:
    static Derived* GetInstance() {
        static Derived* instance = new Derived();
        return instance;
    }

protected:
    GameControlSingleton() : GameControl(Level) {}
};
