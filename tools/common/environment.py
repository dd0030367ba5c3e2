"""The RenderEnvironment a scene opens with: linear fog, a two-tone ambient, a gradient sky and the
light named "Sun" as its sun. Shared by the scene tools that light an outdoor scene this way."""


def environment(sky, top, horizon, bottom, exponent, sun_size, fog, fog_start, fog_end, ambient_sky,
                ambient_ground, shadow_distance):
    return {"name": "Environment", "components": [{
        "type": "RenderEnvironment", "fog": True, "fogMode": "Linear", "fogStartDistance": fog_start,
        "fogEndDistance": fog_end, "fogColor": fog, "ambientSkyColor": list(ambient_sky),
        "ambientGroundColor": list(ambient_ground), "shadowDistance": shadow_distance, "sun": "Sun",
        "skybox": {"name": sky, "shader": "Sky",
                   "colors": {"_TopColor": top, "_HorizonColor": horizon, "_BottomColor": bottom},
                   "floats": {"_Exponent": exponent, "_SunSize": sun_size}}}]}
