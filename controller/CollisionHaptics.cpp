/*
 * Maps a collision kind to one of two platform haptic constants and has the platform perform it.
 */
#include "controller/CollisionHaptics.h"

#include "engine/platform/Haptics.h"

int CollisionHaptics::Feedback(HitKind kind)
{
    return kind == HitKind::Shield ? engine::Haptics::ContextClick : engine::Haptics::KeyboardPress;
}

bool CollisionHaptics::Play(HitKind kind) { return engine::Haptics::Perform(Feedback(kind)); }
