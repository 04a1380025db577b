/*
 * Shows one board cell and animates it, taking the picture from XModelData by the cell's
 * coordinates. Both must be set before Init or a flip loads the sprite. A flip reads the model at
 * its halfway point, so the board state has to be changed before then.
 */
#include "game/view/XItem.h"

#include "engine/anim/Animation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Widgets.h"
#include "game/XGame.h"
#include "game/model/XModelData.h"

XItem::XItem(const XItem& other)
    : ComponentOf(other),
      m_timeDelta(other.m_timeDelta),
      m_indexX(other.m_indexX),
      m_indexY(other.m_indexY) {}

XItem* XItem::Create(engine::SceneObject* parent, engine::SceneObject* templ, engine::Vec2 size,
                     engine::Vec3 localPosition) {
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*templ);
    copy->SetParent(parent, true);
    copy->SetLocalScale(engine::Vec3::One());
    copy->SetLocalPosition(localPosition);
    copy->SetSize(size);
    copy->SetActive(true);
    return copy->GetComponent<XItem>();
}

void XItem::Awake() { FindParts(); }

// Looks up just the pointers that are still null, so it can be called again at little cost and its
// callers need not rely on Awake having run.
void XItem::FindParts() {
    if (m_animation == nullptr) m_animation = Owner()->GetComponent<engine::Animation>();
    if (m_image == nullptr) m_image = Owner()->GetComponent<engine::Image>();
}

void XItem::Init() {
    FindParts();
    // A flip still running would swap the picture after this reset.
    StopAllRoutines();
    if (m_animation) m_animation->Stop();
    auto sprite = XGame::GetModel<XModelData>()->LoadItemSprite(m_indexX, m_indexY);
    if (m_image) {
        m_image->sprite = std::move(sprite);
        m_image->color.a = 0;
    }
}

void XItem::PlayOpen() {
    FindParts();
    if (m_animation) m_animation->Play("Open");
}

void XItem::PlayTip() {
    FindParts();
    if (m_animation) m_animation->Play("Tip");
}

void XItem::PlayTurn() { StartRoutine(CrontabPlayTurn()); }

engine::Routine XItem::CrontabPlayTurn() {
    engine::SceneObject* self = Owner();
    float t = 0;
    const float d = m_timeDelta;
    while (t < d) {
        self->SetLocalEulerAngles({0, 90 * t / d, 1});
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    // Edge-on, the jump from 90 to -90 goes unseen, and the second half keeps turning the same way
    // without ending on a mirrored picture.
    self->SetLocalEulerAngles({0, -90, 0});
    FindParts();
    auto sprite = XGame::GetModel<XModelData>()->LoadItemSprite(m_indexX, m_indexY);
    if (m_image) m_image->sprite = std::move(sprite);
    t = 0;
    while (t < d) {
        self->SetLocalEulerAngles({0, -90 * (1 - t / d), 0});
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    // The loop can stop short of zero, so the exact rest angle is set here.
    self->SetLocalEulerAngles({0, 0, 0});
}
