// Drawing board, mode 2: the picture with the strokes laid over it, the strokes kept only where the
// picture is opaque (colouring inside the lines). Premultiplied over-compositing.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_texture1;
void main() {
    vec4 picture = v_color * texture2D(u_texture, v_texCoord);
    vec4 paint = texture2D(u_texture1, v_texCoord) * picture.a;
    gl_FragColor = paint + picture * (1.0 - paint.a);
}
