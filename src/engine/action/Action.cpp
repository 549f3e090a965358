/*
 * Turns frame time into progress for single actions and drives the actions of the listed nodes.
 * The manager holds weak references to nodes, while the actions themselves sit in the node's
 * m_actions. A node's m_actionManagerSerial tells addTarget that it is already listed, and
 * update() resets it when it drops the node.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace engine {

namespace {
constexpr double kEpsilon = 1e-7;
uint64_t g_managerSerial = 0;
}  // namespace

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_elapsed = 0.0;
}

void ActionInterval::step(float dt) {
    m_elapsed += dt;
    float t = 1.f;
    if (m_duration > 0.f) {
        t = static_cast<float>(std::min(1.0, m_elapsed / m_duration));
        // The same tolerance as in isDone(), so the step that finishes the action also applies
        // exactly 1, even if summed frame times fall a hair short of the duration.
        if (m_elapsed + kEpsilon >= m_duration) {
            t = 1.f;
        }
    }
    // Elapsed time can go below zero if a negative dt is passed in; progress then stays at 0.
    update(std::max(0.f, t));
}

bool ActionInterval::isDone() const {
    return m_elapsed + kEpsilon >= m_duration;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float dt) {
    update(1.f);
}

void ActionInstant::update(float t) {
    if (m_done || !m_target) {
        return;
    }
    // Set before execute(), so an effect that leads back into update() does not fire twice.
    m_done = true;
    execute();
}

// Serials start at 1, which leaves 0 free to mark a dropped node.
ActionManager::ActionManager() : m_serial(++g_managerSerial) {}

void ActionManager::addTarget(Node* node) {
    if (node->m_actionManagerSerial == m_serial) {
        return;
    }
    // During update() the node goes to m_pending, so the list being walked does not grow; it joins
    // m_targets at the end of that update.
    node->m_actionManagerSerial = m_serial;
    (m_inUpdate ? m_pending : m_targets).push_back(node->weak_from_this());
}

void ActionManager::update(float dt) {
    m_inUpdate = true;
    bool anyGone = false;
    for (std::size_t i = 0, n = m_targets.size(); i < n; ++i) {
        Ptr<Node> node = m_targets[i].lock();
        if (!node || node->m_actions.empty()) {
            if (node) {
                // Without this reset, addTarget would take the node for listed and its next action
                // would not be stepped.
                node->m_actionManagerSerial = 0;
            }
            m_targets[i].reset();
            anyGone = true;
            continue;
        }
        if (!node->isRunning() || node->isPaused()) {
            continue;
        }
        auto& actions = node->m_actions;
        node->m_steppingActions = true;
        // The count is fixed beforehand, so actions appended by a step wait for the next frame;
        // the second bound covers a list that shrinks meanwhile.
        for (std::size_t k = 0, count = actions.size(); k < count && k < actions.size(); ++k) {
            Ptr<Action> action = actions[k];  // kept alive through its own step
            if (!action->isRunning()) {
                continue;
            }
            action->step(dt);
            if (action->isRunning() && action->isDone()) {
                action->stop();
            }
        }
        node->m_steppingActions = false;
        // Stopped actions are erased after the loop, since erasing inside it would shift the
        // indexes.
        std::erase_if(actions, [](const Ptr<Action>& a) { return !a->isRunning(); });
    }
    m_inUpdate = false;
    if (anyGone) {
        std::erase_if(m_targets, [](const WeakPtr<Node>& w) { return w.expired(); });
    }
    if (!m_pending.empty()) {
        m_targets.insert(m_targets.end(), m_pending.begin(), m_pending.end());
        m_pending.clear();
    }
}

}  // namespace engine
