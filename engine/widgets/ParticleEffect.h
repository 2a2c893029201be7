#pragma once

#include "engine/io/PropertyList.h"
#include "engine/platform/Graphics.h"
#include "engine/scene/Node.h"

namespace engine {

/// A burst of fading pictures that fly apart from its position. It removes itself when the last has faded.
///
/// Its description is a property list: "texture" (a file beside it), "count", "duration" of the emission,
/// "life" and "speed" with their "lifeVariance" and "speedVariance", "gravity", "spreadX" and "spreadY" of the
/// birthplace, "startSize", "endSize" and "spin"; in seconds, design units and degrees.
class ParticleEffect : public Node {
public:
    ParticleEffect(const PropertyList& description, PicturePtr picture);
    /// Null when the description or its picture cannot be read from the assets.
    static Ref<ParticleEffect> create(std::string_view descriptionFile);

protected:
    void update(Duration sinceLastUpdate) override;
    void draw(Painter& painter) const override;

private:
    struct Particle {
        float birth;
        float life;
        Point origin;
        Point velocity;
        float spin;
    };

    PicturePtr picture_;
    std::vector<Particle> particles_;
    float gravity_;
    float startSize_;
    float endSize_;
    float age_ = 0;
    float end_ = 0;
};

} // namespace engine
