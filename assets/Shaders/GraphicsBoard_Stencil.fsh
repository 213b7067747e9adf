// Drawing board, mode 3: the strokes alone, masked by the picture's alpha (the picture itself is not
// shown).
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
void main() {
    float mask = v_color.a * texture2D(u_texture, v_texCoord).a;
    gl_FragColor = texture2D(u_texture1, v_texCoord) * mask;
}
