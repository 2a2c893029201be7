/*
 * Plays a burst whose course is settled at the start: the constructor draws random values for each
 * particle, and draw works out place, size and fading from the effect's age by formula, so
 * particles do not change between frames. Updates only add to that age, and the effect leaves its
 * parent once the latest particle has run out.
 */
#include "engine/widgets/ParticleEffect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>

#include "engine/Engine.h"
#include "engine/scene/Painter.h"

namespace engine {
namespace {

constexpr float mostParticles = 1000;

// A missing, unreadable or non-finite number counts as 0. Text after a number is ignored, so
// "12px" gives 12.
float numberOf(const PropertyList& description, std::string_view key) {
    float value = 0;
    if (const auto entry = description.find(key); entry != description.end()) {
        std::from_chars(entry->second.data(), entry->second.data() + entry->second.size(), value);
    }
    return std::isfinite(value) ? value : 0;
}

} // namespace

ParticleEffect::ParticleEffect(const PropertyList& description, PicturePtr picture)
    : picture_(std::move(picture)), gravity_(numberOf(description, "gravity")),
      startSize_(numberOf(description, "startSize")), endSize_(numberOf(description, "endSize")) {
    const auto number = [&description](std::string_view key) { return numberOf(description, key); };
    std::minstd_rand random(Engine::current().platform().clock.wallTime().count());
    const auto within = [&random](float limit) { return limit * std::uniform_real_distribution<float>(-1, 1)(random); };

    // The clamp must come before the cast, which is undefined for a negative float: a count of -5
    // gives no particles, and 5000 gives 1000.
    particles_.resize(static_cast<std::size_t>(std::clamp(number("count"), 0.0F, mostParticles)));
    for (Particle& particle : particles_) {
        const float speed = number("speed") + within(number("speedVariance"));
        // Dropping the sign folds the range onto 0 to the duration, so births spread evenly over
        // the emission.
        particle = {.birth = std::abs(within(number("duration"))),
                    .life = number("life") + within(number("lifeVariance")),
                    .origin = {within(number("spreadX")), within(number("spreadY"))},
                    .velocity = Transform::turnAndScale(within(180), speed).apply(Point{1, 0}),
                    .spin = within(number("spin"))};
        // A particle born at 0.5 s with a life of 2 s ends at 2.5 s.
        end_ = std::max(end_, particle.birth + particle.life);
    }
    setUpdating(true);
}

Ref<ParticleEffect> ParticleEffect::create(std::string_view descriptionFile) {
    Engine& engine = Engine::current();
    auto description = readPropertyList(engine.platform().assets / descriptionFile);
    if (!description) return nullptr;
    // The texture's name replaces the last part of the path: "fx/boom.plist" with "spark.png"
    // gives "fx/spark.png".
    const auto texture = std::filesystem::path(descriptionFile).replace_filename((*description)["texture"]);
    PicturePtr picture = engine.image(texture.string());
    return picture ? make<ParticleEffect>(*description, std::move(picture)) : nullptr;
}

void ParticleEffect::update(Duration sinceLastUpdate) {
    age_ += toSeconds(sinceLastUpdate);
    redraw();
    if (age_ >= end_) removeFromParent();
}

void ParticleEffect::draw(Painter& painter) const {
    for (const Particle& particle : particles_) {
        const float time = age_ - particle.birth;
        // This also skips a life of zero or less, so the division below has a positive divisor.
        if (time < 0 || time >= particle.life) continue;
        const float progress = time / particle.life;
        const float side = std::lerp(startSize_, endSize_, progress);
        // After 2 s, a velocity of (50, 0) and a gravity of -100 put the particle at (100, -200)
        // from its origin.
        const Point centre = particle.origin + particle.velocity * time + Point{0, gravity_ * time * time / 2};
        // The square lies around its own zero point, so it spins about its middle. Halfway through
        // its life the alpha is 127.
        painter.draw(picture_, {{-side / 2, -side / 2}, {side, side}},
                     colors::white.withAlpha(static_cast<std::uint8_t>(255 * (1 - progress))),
                     Transform::translation(centre) * Transform::turnAndScale(particle.spin * time, 1));
    }
}

} // namespace engine
