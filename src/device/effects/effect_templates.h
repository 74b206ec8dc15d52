#pragma once
// Template readers of the visual-effect components, and of the particle parts their
// templates carry (ParticleSystem, ParticleSystemRenderer), unless a reader of that type
// exists already. Settings of the effect components:
//   {"type": "AutoDestory", "ani": "Bubble"}        path of the legacy animation ("" itself)
//   {"type": "AutoHide", "m_time": 2}
//   {"type": "MoveFade", "upY": 40, "moveTime": 1, "fadeTime": 0.5, "isFade": true}
//   {"type": "PartcleScaler", "m_isReverse": false}
//   {"type": "CheckParticle", "target": "Seat/Head"}   path below the instance's root
//   {"type": "AniReset", "m_resetPos": [0, 0, 0], "m_resetAngle": [0, 0, 0]}
// and the plain "VFXClip", "SetParticel", "FluentAni", "EffectCtrl", "CameraEffectControls",
// "EnableCameraDepthInForward", "AnimationEvents", "ParticleEvents", "Rotate".
// The particle parts:
//   {"type": "ParticleSystem", "duration": 1, "loop": false, "playOnAwake": true,
//    "startLifetime": 1, "rateOverTime": 10, "stopAction": "Callback", "trigger": true}
//   {"type": "ParticleSystemRenderer", "material": "Material/baodian0", "sortingOrder": 3}
namespace device {

// Once per process; later calls do nothing.
void RegisterEffectTemplateReaders();

}  // namespace device
