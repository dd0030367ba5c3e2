#pragma once
#include <string>
#include <vector>

#include "platform/object/FieldCodecRefs.h"
#include "platform/object/TemplateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteCodec.h"
#include "platform/ui/Text.h"

namespace nr {

// One row of the bike-parts table: what a level earns by its place k (0..4) in its run of five.
struct BikePartStep {
    const char* part;     // the part the level earns
    const char* percent;  // the bike's completion after it
    float fill;           // the same as a bar fill
    const char* next;     // what the next level brings
    int nextPicture;      // index into the part pictures for that
};

// The reward half of the level-clear dialogue: every five career levels build one bike, one part
// per level (wheels, drivetrain, springs, handle, body). The first clear of a level shows the
// part just earned on the bike being built, turning in a small showroom, with the bike's
// completion and the part the next level brings; the fifth part announces the new bike.
class LevelClearFirstTime : public Component {
    NR_COMPONENT(LevelClearFirstTime, Component);

public:
    std::vector<SpritePtr> vehicleParts;  // pictures in table order
    Ref<Image> vehiclePartsImage;
    Ref<Text> vehiclePartsText;
    Ref<Text> progressPercentText;
    Ref<Image> progressFill;
    Ref<Image> vehiclePartsNewLevel;
    Ref<Text> vehiclePartsNewLevelTMP;
    std::vector<TemplateRef> bikeTemplate;  // showroom bikes, index = level / 5
    Ref<Component> bikeMenu;                // the created showroom bike's parts display
    Ref<GameObject> bikeCam;
    Ref<GameObject> PartsCam;
    Ref<GameObject> smoothOrbitCam;  // carries the showroom's orbit camera (SmoothOrbitCam)
    Ref<GameObject> levelClearNormal;
    Ref<GameObject> levelClearNew;
    Ref<GameObject> newVehiclePanel;
    Ref<Button> newVehicleButton;  // on the new-bike panel; clickable 5 s after it shows
    Ref<GameObject> DummyBike;
    Ref<Text> newVehicleName;            // the new bike's name on its panel
    std::vector<std::string> bikeNames;  // by bike number
    Ref<GameObject> showroomBike;        // created at start, hidden until the panel shows it
    // Parts of the dialogue moved aside while the reward panel shows, to make room for it.
    std::vector<Ref<RectTransform>> moveAside;
    Vector2 asideOffset;

    static const BikePartStep& Step(int k);

    // The controller's call at a clear, for the level just cleared (the selected level is
    // already the next one). `isNew`: the level was cleared for the first time.
    void LevelCleared(bool isNew);
    void NewLevelInitiate(int newlev);
    void ChangeTarget();
    void AllowClick();
    // The new-bike panel's button: back to the reward panel.
    void CloseNewVehiclePanel();

    void Start() override;

private:
    Component* Orbit() const;
    bool setUp_ = false;
    std::vector<Vector2> homes_;
    void SetUpShowroom();
    void PlaceAside(bool aside);
};

}  // namespace nr
